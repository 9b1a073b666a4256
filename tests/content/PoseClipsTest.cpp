/*
 * Samples the procedural character clips at chosen times and checks the resulting bone matrices
 * without a scene or renderer. Most checks carry a few body points through their bones and compare
 * where they end up, which reveals jumps, loops that do not close, parts that come off the torso
 * and motions that miss their goal. The last test instead matches clip names against the states of
 * the animation controllers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/ArtCharacter.hpp"
#include "content/PlayerRig.hpp"
#include "content/PoseClips.hpp"
#include "content/WorkerBlocks.hpp"
#include "platform/effects/AnimatorController.hpp"

namespace {

using content::ArtCharacter;
using content::PoseClips;
using glm::vec3;
using platform::Pose;
using Clip = void (*)(float, Pose&);

// A clip is a plain function of time that fills a pose. Rows in the table below go through the
// smoothness, looping and joint tests.
struct ClipCase {
    const char* name;
    Clip clip;
    float period;  // 0 for a one-shot clip
};

const ClipCase kClips[] = {
    {"idle", PoseClips::Idle, PoseClips::kIdleCycle * 2},  // breath and a slower look around
    {"walk", PoseClips::Walk, PoseClips::kWalkCycle},     {"die", PoseClips::Die, 0},
    {"win", PoseClips::Win, PoseClips::kWinCycle},        {"wave", PoseClips::Wave, 0},
    {"fight", PoseClips::Fight, PoseClips::kFightCycle},  {"dig", PoseClips::Dig, PoseClips::kDigCycle},
};

// A point on each part and the bone that carries it: chest, head top, both hands, both feet.
struct Marker {
    int bone;
    vec3 point;
};
// MotionsDoWhatTheySay picks entries by position (1 head, 3 right hand, 4 left foot), so keep this
// order and add new markers at the end.
const Marker kMarkers[] = {
    {ArtCharacter::kTorso, {0, 1.3f, 0.15f}},       {ArtCharacter::kHead, {0, 1.9f, 0}},
    {ArtCharacter::kArmLeft, {0.37f, 0.85f, 0}},    {ArtCharacter::kArmRight, {-0.37f, 0.85f, 0}},
    {ArtCharacter::kLegLeft, {0.14f, 0.05f, 0.1f}}, {ArtCharacter::kLegRight, {-0.14f, 0.05f, 0.1f}}};

// The fourth component is 1 so that the bone's translation applies as well as its rotation.
vec3 Moved(const Pose& pose, const Marker& m) { return vec3(pose.bones[m.bone] * glm::vec4(m.point, 1)); }

// Starts from a default Pose on each call, so nothing is carried over from an earlier sample.
Pose Sample(Clip clip, float t) {
    Pose pose;
    clip(t, pose);
    return pose;
}

// Takes the largest distance over the markers, so one stray limb is not averaged away by parts
// that agree.
float Farthest(const Pose& a, const Pose& b) {
    float most = 0;
    for (const Marker& m : kMarkers) most = std::max(most, glm::length(Moved(a, m) - Moved(b, m)));
    return most;
}

TEST(PoseClipsTest, EveryClipIsFiniteAndMovesSmoothly) {
    constexpr float kStep = 1.0f / 240;
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        Pose last = Sample(c.clip, 0);
        float fastest = 0;
        for (float t = kStep; t < 4; t += kStep) {
            const Pose now = Sample(c.clip, t);
            for (const glm::mat4& m : now.bones) {
                // Adding up a column tests its four values at once, since a NaN or an infinity in
                // any of them keeps the sum from being finite.
                for (int i = 0; i < 4; ++i)
                    ASSERT_TRUE(std::isfinite(m[i].x + m[i].y + m[i].z + m[i].w)) << "at " << t;
            }
            fastest = std::max(fastest, Farthest(last, now));
            last = now;
        }
        // Dividing by the step turns distance into speed: 12 units a second allows 0.05 units
        // between samples 1/240 s apart.
        EXPECT_LT(fastest / kStep, 12.0f) << "a part moves faster than 12 units a second: a jump";
    }
}

TEST(PoseClipsTest, LoopsRepeatAndOneShotsSettle) {
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        for (float t : {0.0f, 0.37f, 1.1f}) {
            // A loop is compared with itself one period later, for example 0.37 with 0.37 +
            // period. A one-shot has no period, so its pose at 3 s is compared with 5, 5.37 and
            // 6.1 s, by when it must have stopped changing.
            const float later = c.period > 0 ? t + c.period : 5 + t;
            const float settled = c.period > 0 ? t : 3.0f;
            EXPECT_LT(Farthest(Sample(c.clip, c.period > 0 ? t : settled), Sample(c.clip, later)), 1e-3f)
                << "at " << t;
        }
    }
    // Settling alone would let a clip freeze in any pose; the wave must also return to the default
    // one.
    EXPECT_LT(Farthest(Sample(PoseClips::Wave, PoseClips::kWaveLength), Pose()), 1e-4f)
        << "the wave ends at rest";
}

TEST(PoseClipsTest, HeadAndArmsStayOnTheBody) {
    const vec3 neck = ArtCharacter::kNeck;
    const vec3 leftShoulder = ArtCharacter::kShoulder;
    const vec3 rightShoulder(-leftShoulder.x, leftShoulder.y, 0);
    for (const ClipCase& c : kClips) {
        for (float t : {0.1f, 0.45f, 0.9f, 2.0f}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(t));
            const Pose pose = Sample(c.clip, t);
            const auto at = [&](int bone, vec3 p) { return vec3(pose.bones[bone] * glm::vec4(p, 1)); };
            // The joint is moved once by each of the two bones that share it. If the results
            // differ, the part has come away from the torso.
            EXPECT_LT(glm::length(at(ArtCharacter::kHead, neck) - at(ArtCharacter::kTorso, neck)), 1e-4f);
            EXPECT_LT(glm::length(at(ArtCharacter::kArmLeft, leftShoulder) -
                                  at(ArtCharacter::kTorso, leftShoulder)),
                      1e-4f);
            EXPECT_LT(glm::length(at(ArtCharacter::kArmRight, rightShoulder) -
                                  at(ArtCharacter::kTorso, rightShoulder)),
                      1e-4f);
        }
    }
}

TEST(PoseClipsTest, MotionsDoWhatTheySay) {
    const Marker head = kMarkers[1];
    const Marker rightHand = kMarkers[3];
    const Marker leftFoot = kMarkers[4];
    EXPECT_LT(Moved(Sample(PoseClips::Die, PoseClips::kDieLength), head).y, 0.7f) << "lies on the ground";
    EXPECT_GT(Moved(Sample(PoseClips::Wave, 0.75f), rightHand).y, 1.7f) << "the right hand above the head";
    EXPECT_GT(Moved(Sample(PoseClips::Win, PoseClips::kWinCycle / 4), leftFoot).y, 0.2f) << "a jump";
    // Walking, the feet take turns in front.
    const float quarter = PoseClips::kWalkCycle / 4;
    // The foot marker rests at z = 0.1, so these limits ask for a swing of 0.2 forward and 0.2
    // back from there.
    EXPECT_GT(Moved(Sample(PoseClips::Walk, quarter), leftFoot).z, 0.3f);
    EXPECT_LT(Moved(Sample(PoseClips::Walk, 3 * quarter), leftFoot).z, -0.1f);
}

// Every state of the animation controllers that drive these characters has its clip.
TEST(PoseClipsTest, ClipSetsCoverTheirControllersStates) {
    struct Set {
        const char* name;
        std::shared_ptr<const platform::AnimatorPose> clips;
        std::shared_ptr<const platform::AnimatorController> controller;
    };
    const Set sets[] = {{"player", PoseClips::Character(), content::PlayerRig::CharacterController()},
                        {"fighter", PoseClips::Fighter(), content::WorkerBlocks::FighterController()},
                        {"cutter", PoseClips::Cutter(), content::WorkerBlocks::CutterController()}};
    for (const Set& s : sets) {
        ASSERT_TRUE(s.controller);
        // Clips are looked up by state name, so renaming a state in a controller requires the same
        // change in its clip set.
        for (const auto& state : s.controller->states())
            EXPECT_TRUE(s.clips->HasClip(state.name)) << s.name << ": " << state.name;
    }
}

}  // namespace
