#pragma once
#include <vector>

#include "platform/core/SceneSystem.hpp"

namespace platform {

class Scene;
class Animator;
class ParticleEffect;

// Advances every enabled Animator and ParticleEffect of one scene once a frame, in the frame's
// input phase: after physics, before any OnUpdate. So whatever components set during a frame
// (triggers, Play) takes effect at the next frame whatever their order, and the renderer sees
// this frame's poses and particles. Owned by the Scene; effects register while enabled and are
// not owned by it.
class EffectsSystem final : public SceneSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::kEffects;
    // The scene's system, added on first use.
    static EffectsSystem& Of(Scene& scene);

    void SampleInput() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(ParticleEffect& effect);
    void Remove(ParticleEffect& effect);

    // Enabled effects, in the order they were enabled (for the renderer; never null here).
    const std::vector<ParticleEffect*>& particleEffects() const { return effects_; }
    const std::vector<Animator*>& animators() const { return animators_; }

private:
    template <class T>
    void RemoveFrom(std::vector<T*>& list, T& item);

    std::vector<Animator*> animators_;
    std::vector<ParticleEffect*> effects_;
    bool advancing_ = false;  // removals during the pass leave holes, closed after it
};

}  // namespace platform
