/*
 * Keeps two lists of raw pointers, which Add and Remove maintain, and steps them once per
 * SampleInput call, animators before particle effects. The two lists may change while they are
 * being walked: additions go to the end, and removals leave a null that is swept out after both
 * loops.
 */
#include "platform/effects/EffectsSystem.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/effects/ParticleEffect.hpp"

namespace platform {

EffectsSystem& EffectsSystem::Of(Scene& scene) {
    if (auto* system = scene.GetSystem<EffectsSystem>()) return *system;
    return scene.AddSystem<EffectsSystem>();
}

void EffectsSystem::SampleInput() {
    const float dt = Time::deltaTime();
    advancing_ = true;
    // Effects enabled during the pass start at the next frame.
    const std::size_t animatorCount = animators_.size();
    // Indexed, not iterated, because an Add during Advance may reallocate the vector.
    for (std::size_t i = 0; i < animatorCount; ++i) {
        if (animators_[i]) animators_[i]->Advance(dt);
    }
    const std::size_t effectCount = effects_.size();
    for (std::size_t i = 0; i < effectCount; ++i) {
        if (effects_[i]) effects_[i]->Advance(dt);
    }
    advancing_ = false;
    std::erase(animators_, nullptr);
    std::erase(effects_, nullptr);
}

void EffectsSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void EffectsSystem::Add(ParticleEffect& effect) {
    if (std::find(effects_.begin(), effects_.end(), &effect) == effects_.end()) effects_.push_back(&effect);
}

void EffectsSystem::Remove(Animator& animator) { RemoveFrom(animators_, animator); }

void EffectsSystem::Remove(ParticleEffect& effect) { RemoveFrom(effects_, effect); }

template <class T>
void EffectsSystem::RemoveFrom(std::vector<T*>& list, T& item) {
    auto found = std::find(list.begin(), list.end(), &item);
    if (found == list.end()) return;
    // Erasing during the pass would shift later entries down under the running index, and the next
    // one would miss its frame.
    if (advancing_) {
        *found = nullptr;
    } else {
        list.erase(found);
    }
}

}  // namespace platform
