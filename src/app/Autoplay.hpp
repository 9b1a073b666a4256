#pragma once
#include <glm/glm.hpp>

#include "app/AutoplayBands.hpp"
#include "app/AutoplayPilot.hpp"
#include "app/AutoplayRecorder.hpp"
#include "app/AutoplayVision.hpp"
#include "platform/core/SceneSystem.hpp"

namespace platform {
class Pointer;
class Scene;
class WidgetRouter;
}  // namespace platform

namespace app {

// The built-in player (--autoplay). It plays through the same input as a person: it holds and
// lifts the primary pointer and taps buttons by name, looking only at what is on screen and in
// the street (the screens' buttons, the player, the bodies and hazard volumes ahead). It taps
// play, walks when the way is clear, taps revive when offered, collects rewards, closes pop-ups
// and otherwise waits. With a level count it stops tapping play once that many are played.
// One per scene, owned by it (Autoplay::Install).
class Autoplay : public platform::SceneSystem {
public:
    static constexpr platform::SystemSlot kSlot = platform::SystemSlot::kPlayers;
    static constexpr double kGiveUpSeconds = 900;  // this long without a run starting or ending: stuck
    static constexpr float kShieldSeconds = 3;     // how long a revive protects

    Autoplay(platform::Scene& scene, int levels);
    // Adds the player behind the scene's Pointer, so what it does lands in the same frame.
    static Autoplay& Install(platform::Scene& scene, int levels);

    void SampleInput() override;

    // Every level asked for has been played (never with no count), or a run got stuck.
    bool finished() const { return stuck_ || (levels_ > 0 && played() >= levels_); }
    bool stuck() const { return stuck_; }
    int played() const { return static_cast<int>(recorder_.table().rows().size()); }
    const LevelTable& table() const { return recorder_.table(); }

private:
    bool AnswerScreens();
    bool Tap(const char* button);
    void Walk();
    void SetHeld(bool held);
    bool Active(const char* button) const;

    platform::Scene& scene_;
    platform::Pointer& pointer_;
    platform::WidgetRouter& router_;
    int levels_;
    AutoplayRecorder recorder_;
    AutoplayVision vision_;
    AutoplayBands bands_;
    AutoplayPilot pilot_;
    bool held_ = false;
    bool reviveAsked_ = false;
    bool stuck_ = false;
    float shieldUntil_ = 0;
    // Walking speed, judged from the distance covered while held.
    float speed_ = 4;
    float walkedDistance_ = 0;
    float walkedTime_ = 0;
    float lastZ_ = 0;
    bool walkedLastFrame_ = false;
};

}  // namespace app
