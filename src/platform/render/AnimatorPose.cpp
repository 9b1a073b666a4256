/*
 * Turns an animator's state and time into bone matrices. Evaluate plays the current state's clip
 * and, while a transition lasts, plays the previous state's clip into a second pose and blends the
 * two bone by bone. Hook wraps this for a renderer.
 */
#include "platform/render/AnimatorPose.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/effects/Animator.hpp"

namespace platform {

void AnimatorPose::Play(const std::string& state, float seconds, Pose& pose) const {
    pose.Reset();
    auto it = clips_.find(state);
    // An unknown state or an empty function leaves the pose as Reset made it.
    if (it != clips_.end() && it->second) it->second(seconds, pose);
}

void AnimatorPose::Evaluate(const Animator& animator, Pose& pose) const {
    Play(animator.currentState(), animator.timeInState(), pose);
    const float weight = animator.blendWeight();
    if (weight >= 1.0f || animator.previousState().empty()) return;
    Pose from;
    Play(animator.previousState(), animator.previousStateTime(), from);
    // The copy keeps Blend's input apart from its output.
    const Pose to = pose;
    Blend(from, to, weight, pose);
}

void AnimatorPose::Blend(const Pose& a, const Pose& b, float t, Pose& out) {
    for (std::size_t i = 0; i < a.bones.size(); ++i) {
        const glm::mat4& ma = a.bones[i];
        const glm::mat4& mb = b.bones[i];
        // Bones that agree in both poses skip the decomposition and keep their exact matrix.
        if (ma == mb) {
            out.bones[i] = ma;
            continue;
        }
        // The length of each basis column is the scale on that axis; dividing it out below leaves
        // a pure rotation, which quat_cast needs.
        const glm::vec3 sa(glm::length(glm::vec3(ma[0])), glm::length(glm::vec3(ma[1])),
                           glm::length(glm::vec3(ma[2])));
        const glm::vec3 sb(glm::length(glm::vec3(mb[0])), glm::length(glm::vec3(mb[1])),
                           glm::length(glm::vec3(mb[2])));
        const glm::quat qa = glm::quat_cast(
            glm::mat3(glm::vec3(ma[0]) / sa.x, glm::vec3(ma[1]) / sa.y, glm::vec3(ma[2]) / sa.z));
        const glm::quat qb = glm::quat_cast(
            glm::mat3(glm::vec3(mb[0]) / sb.x, glm::vec3(mb[1]) / sb.y, glm::vec3(mb[2]) / sb.z));
        const glm::vec3 position = glm::mix(glm::vec3(ma[3]), glm::vec3(mb[3]), t);
        // q and -q are the same rotation, so the sign is flipped where needed to take the shorter
        // arc.
        const glm::quat rotation = glm::slerp(qa, glm::dot(qa, qb) < 0 ? -qb : qb, t);
        out.bones[i] = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                       glm::scale(glm::mat4(1.0f), glm::mix(sa, sb, t));
    }
}

SkinnedMeshRenderer::PoseHook AnimatorPose::Hook(Ref<Animator> animator,
                                                 std::shared_ptr<const AnimatorPose> clips) {
    // The hook shares ownership of the clips, but looks the animator up anew on each call, as it
    // may be gone by then.
    return [animator, clips](Pose& pose) {
        if (const Animator* a = animator.get(); a && clips) clips->Evaluate(*a, pose);
    };
}

}  // namespace platform
