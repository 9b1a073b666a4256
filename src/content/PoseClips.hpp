#pragma once
#include <memory>

#include "platform/render/AnimatorPose.hpp"
#include "platform/render/Pose.hpp"

namespace content {

// Procedural clips for the characters of ArtCharacter (six bones), one function per motion,
// each filling the bones for `seconds` since its state began. Looping motions repeat with the
// period named here; one-shot motions hold their last pose. Every clip is smooth in time.
class PoseClips {
public:
    static constexpr float kWalkCycle = 0.8f;   // one stride of both legs
    static constexpr float kIdleCycle = 2.0f;   // one breath
    static constexpr float kWinCycle = 1.2f;    // two jumps
    static constexpr float kFightCycle = 0.6f;  // a punch with each hand
    static constexpr float kDigCycle = 0.8f;    // two strokes of the saw
    static constexpr float kDieLength = 1.0f;   // falls and lies still
    static constexpr float kWaveLength = 1.5f;  // raises, waves, lowers the right arm

    static void Idle(float seconds, platform::Pose& pose);
    static void Walk(float seconds, platform::Pose& pose);
    static void Die(float seconds, platform::Pose& pose);
    static void Win(float seconds, platform::Pose& pose);
    static void Wave(float seconds, platform::Pose& pose);
    static void Fight(float seconds, platform::Pose& pose);
    static void Dig(float seconds, platform::Pose& pose);

    // Clip sets by the state names of the animation controllers: the player ("Idle", "Walk",
    // "Die", "Win", "Wave"), the street fighter ("Walk", "Idle", "Fight") and the tree cutter
    // ("Idle", "Dig"), passers-by ("Walk"). Made once, shared.
    static std::shared_ptr<const platform::AnimatorPose> Character();
    static std::shared_ptr<const platform::AnimatorPose> Fighter();
    static std::shared_ptr<const platform::AnimatorPose> Cutter();
};

}  // namespace content
