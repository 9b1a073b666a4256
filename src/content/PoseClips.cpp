/*
 * Computes the characters' animation poses from formulas instead of stored keyframes. Each motion
 * turns a time in seconds into the joint angles of a Body, and Apply turns those into one matrix
 * per bone, overwriting all six bones. The motions keep no state between calls, so the same time
 * gives the same pose and many characters can share one clip set. Character, Fighter and Cutter
 * bind the motions to clip names.
 */
#include "content/PoseClips.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/ArtCharacter.hpp"

namespace content {

namespace {

using glm::vec3;
using platform::Pose;
using C = ArtCharacter;

constexpr float kTau = 6.28318530718f;

// Joint angles in degrees about x (forward swing is negative for limbs, a forward lean positive
// for the torso), y (turn) and z (a left limb outward is positive, a right one negative).
struct Body {
    vec3 lift{0};       // the whole body moved
    vec3 fallPivot{0};  // the point the whole body turns about
    vec3 fall{0};       // the whole body turned
    // Head and arm angles add to the torso's, while the legs follow only the whole body. Joints
    // left at zero keep their rest angle.
    vec3 torso{0}, head{0}, armLeft{0}, armRight{0}, legLeft{0}, legRight{0};
};

// The rightmost matrix acts first: the pivot is moved to the origin, the turn applied, and the
// pivot moved back, so the pivot itself stays where it was.
glm::mat4 About(vec3 pivot, vec3 degrees) {
    const glm::mat4 turn = glm::mat4_cast(glm::quat(glm::radians(degrees)));
    return glm::translate(glm::mat4(1), pivot) * turn * glm::translate(glm::mat4(1), -pivot);
}

void Apply(const Body& b, Pose& pose) {
    const glm::mat4 root = glm::translate(glm::mat4(1), b.lift) * About(b.fallPivot, b.fall);
    const vec3 hipCentre(0, C::kHip.y, 0);
    // The torso turns about the middle of the hips. The legs below start from root instead, so a
    // lean does not drag the feet along.
    const glm::mat4 torso = root * About(hipCentre, b.torso);
    pose.bones[C::kTorso] = torso;
    pose.bones[C::kHead] = torso * About(C::kNeck, b.head);
    pose.bones[C::kArmLeft] = torso * About(C::kShoulder, b.armLeft);
    pose.bones[C::kArmRight] = torso * About(vec3(-C::kShoulder.x, C::kShoulder.y, 0), b.armRight);
    pose.bones[C::kLegLeft] = root * About(C::kHip, b.legLeft);
    pose.bones[C::kLegRight] = root * About(vec3(-C::kHip.x, C::kHip.y, 0), b.legRight);
}

// Eases from 0 to 1 with no slope at either end and holds outside the edges. Smooth(0.15, 0.75,
// 0.45) has t = 0.5 and gives 0.25 * 2 = 0.5. The edges must differ, as their distance is the
// divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Ranges from -1 to 1 and starts at 0, rising.
float Wave01(float seconds, float period) { return std::sin(kTau * seconds / period); }

}  // namespace

void PoseClips::Idle(float seconds, Pose& pose) {
    const float breath = Wave01(seconds, kIdleCycle);
    // The look takes two breaths, so the full pose repeats after 4 seconds, not 2.
    const float look = Wave01(seconds, kIdleCycle * 2);
    Body b;
    b.lift.y = 0.008f * breath;
    b.torso = {1.5f * breath, 0, 0};
    b.head = {-2 * breath, 12 * look, 0};
    b.armLeft = {2 * breath, 0, 5 + 2 * breath};
    b.armRight = {2 * breath, 0, -5 - 2 * breath};
    Apply(b, pose);
}

void PoseClips::Walk(float seconds, Pose& pose) {
    const float phase = kTau * seconds / kWalkCycle;
    const float s = std::sin(phase);
    Body b;
    // The cosine runs at twice the stride: the body is 0.07 up as the legs pass each other and at
    // 0 when they are furthest apart. At 0.2 s, s is 1, the left leg is 30 degrees forward and the
    // left arm 28 back.
    b.lift.y = 0.035f + 0.035f * std::cos(2 * phase);
    b.torso = {6, 6 * s, 0};
    b.head = {-4, -4 * s, 0};
    b.legLeft = {-30 * s, 0, 0};
    b.legRight = {30 * s, 0, 0};
    b.armLeft = {28 * s, 0, 6};
    b.armRight = {-28 * s, 0, -6};
    Apply(b, pose);
}

void PoseClips::Die(float seconds, Pose& pose) {
    // The clamp holds the last pose once kDieLength has passed.
    const float t = std::clamp(seconds / kDieLength, 0.0f, 1.0f);
    const float stagger = Smooth(0.0f, 0.25f, t);
    const float drop = Smooth(0.15f, 0.75f, t);
    const float fall = drop * drop;  // speeds up like a body toppling
    // Zero at both ends of its window, so it leaves the final pose alone. At t = 0.86 it is 0.5
    // and lifts the body from -90 to -88 degrees.
    const float bounce = std::sin(kTau * 0.5f * Smooth(0.72f, 1.0f, t)) * (1 - Smooth(0.72f, 1.0f, t));
    Body b;
    b.fallPivot = vec3(0, 0, -0.25f);
    b.fall = {-90 * fall + 4 * bounce, 0, 0};
    b.lift = vec3(0, 0.12f * fall, -0.1f * stagger);
    b.torso = {-10 * stagger, 0, 0};
    b.head = {-20 * stagger + 25 * fall, 15 * fall, 0};
    b.armLeft = {-60 * stagger - 60 * fall, 0, 30 + 40 * fall};
    b.armRight = {-60 * stagger - 60 * fall, 0, -30 - 40 * fall};
    b.legLeft = {-25 * fall, 0, 8 * fall};
    b.legRight = {-10 * fall, 0, -10 * fall};
    Apply(b, pose);
}

void PoseClips::Win(float seconds, Pose& pose) {
    // The absolute value makes two hops of each sine cycle, with the feet down at 0, 0.6 and 1.2
    // s.
    const float hop = std::abs(std::sin(kTau * seconds / kWinCycle));
    const float cheer = Wave01(seconds, kWinCycle / 2);
    Body b;
    b.lift.y = 0.32f * hop;
    b.torso = {-4 * hop, 0, 0};
    b.head = {-12, 0, 0};
    b.armLeft = {0, 0, 150 + 15 * cheer};
    b.armRight = {0, 0, -150 - 15 * cheer};
    b.legLeft = {-18 * hop, 0, 4};
    b.legRight = {-18 * hop, 0, -4};
    Apply(b, pose);
}

void PoseClips::Wave(float seconds, Pose& pose) {
    // Scales every angle, so the pose starts from rest and is back there at 1.5 s, whatever wag is
    // doing.
    const float up = Smooth(0.0f, 0.3f, seconds) * (1 - Smooth(kWaveLength - 0.3f, kWaveLength, seconds));
    const float wag = std::sin(kTau * seconds * 2.2f);
    Body b;
    b.torso = {0, 0, -3 * up};
    b.head = {0, 0, 8 * up};
    b.armRight = {0, 0, -up * (145 + 18 * wag)};
    b.armLeft = {0, 0, 5 * up};
    Apply(b, pose);
}

void PoseClips::Fight(float seconds, Pose& pose) {
    // Each hand takes one half of the sine, so one punches while the other stays on guard: the
    // left peaks at 0.15 s, the right at 0.45 s.
    const float left = std::max(0.0f, Wave01(seconds, kFightCycle));
    const float right = std::max(0.0f, -Wave01(seconds, kFightCycle));
    const float bob = Wave01(seconds, kFightCycle / 2);
    Body b;
    b.lift.y = -0.05f + 0.02f * bob;
    b.torso = {8, 14 * (left - right), 0};
    b.head = {-6, -10 * (left - right), 0};
    b.armLeft = {-65 - 25 * left, 0, -12 + 10 * left};
    b.armRight = {-65 - 25 * right, 0, 12 - 10 * right};
    b.legLeft = {-14, 0, 6};
    b.legRight = {14, 0, -6};
    Apply(b, pose);
}

void PoseClips::Dig(float seconds, Pose& pose) {
    // Both arms share this stroke and swing together between -43 and -67 degrees.
    const float stroke = Wave01(seconds, kDigCycle / 2);
    Body b;
    b.lift.y = -0.06f;
    b.torso = {26 + 4 * stroke, 0, 0};
    b.head = {-16, 0, 0};
    b.armLeft = {-55 - 12 * stroke, 0, -8};
    b.armRight = {-55 - 12 * stroke, 0, 8};
    b.legLeft = {-10, 0, 8};
    b.legRight = {14, 0, -8};
    Apply(b, pose);
}

std::shared_ptr<const platform::AnimatorPose> PoseClips::Character() {
    // Built on the first call; later calls return the same set, const because it is shared.
    static const auto clips = [] {
        auto c = std::make_shared<platform::AnimatorPose>();
        c->SetClip("Idle", Idle);
        c->SetClip("Walk", Walk);
        c->SetClip("Die", Die);
        c->SetClip("Win", Win);
        c->SetClip("Wave", Wave);
        return std::shared_ptr<const platform::AnimatorPose>(c);
    }();
    return clips;
}

std::shared_ptr<const platform::AnimatorPose> PoseClips::Fighter() {
    static const auto clips = [] {
        auto c = std::make_shared<platform::AnimatorPose>();
        c->SetClip("Walk", Walk);
        c->SetClip("Idle", Idle);
        c->SetClip("Fight", Fight);
        return std::shared_ptr<const platform::AnimatorPose>(c);
    }();
    return clips;
}

std::shared_ptr<const platform::AnimatorPose> PoseClips::Cutter() {
    static const auto clips = [] {
        auto c = std::make_shared<platform::AnimatorPose>();
        c->SetClip("Idle", Idle);
        c->SetClip("Dig", Dig);
        return std::shared_ptr<const platform::AnimatorPose>(c);
    }();
    return clips;
}

}  // namespace content
