#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Ref.hpp"
#include "platform/render/Pose.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace platform {

class Animator;

// Procedural clips for a skinned model, one per Animator state name: the pose follows the
// animator's current state and blends from the previous one while a transition lasts. Content
// makes one per kind of model and shares it (read-only) between renderers.
class AnimatorPose {
public:
    // Fills bone matrices for `seconds` into the state (a clip loops on its own if it should).
    using Clip = std::function<void(float seconds, Pose& pose)>;

    void SetClip(const std::string& state, Clip clip) { clips_[state] = std::move(clip); }
    bool HasClip(const std::string& state) const { return clips_.count(state) != 0; }

    // The animator's pose now: its state's clip (rest pose for a state without one), blended
    // from the previous state's clip by the animator's blend weight.
    void Evaluate(const Animator& animator, Pose& pose) const;

    // A hook for SkinnedMeshRenderer::SetPoseHook. A destroyed animator leaves the rest pose.
    static SkinnedMeshRenderer::PoseHook Hook(Ref<Animator> animator,
                                              std::shared_ptr<const AnimatorPose> clips);

    // Per bone: position and scale interpolated, rotation by the shorter arc; t = 0 gives a.
    static void Blend(const Pose& a, const Pose& b, float t, Pose& out);

private:
    void Play(const std::string& state, float seconds, Pose& pose) const;

    std::unordered_map<std::string, Clip> clips_;
};

}  // namespace platform
