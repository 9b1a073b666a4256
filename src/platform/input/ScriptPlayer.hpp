#pragma once
#include <cstddef>

#include "platform/core/SceneSystem.hpp"
#include "platform/input/InputScript.hpp"

namespace platform {

class Scene;
class Pointer;
class WidgetRouter;

// Plays an input script on the session clock (game time that runs on through pauses). One per
// scene, owned by it (ScriptPlayer::Play). In the input phase of each frame it applies, in file
// order, every action whose time has come (to within a thousandth of a frame, as routine waits
// are):
//   hold / release  hold and lift the primary pointer, touching no widget (Pointer::Hold/Lift)
//   tap NAME        taps the newest active button of that object name (WidgetRouter::TapByName)
//   quit            raises quitRequested(); the app loop stops after this frame, and no later
//                   action is applied
class ScriptPlayer : public SceneSystem {
public:
    ScriptPlayer(Scene& scene, InputScript script);
    // Adds a player behind the scene's Pointer, so what it does lands in the same frame.
    static ScriptPlayer& Play(Scene& scene, InputScript script);

    void SampleInput() override;

    bool quitRequested() const { return quit_; }
    // Every action has been applied (or quit was).
    bool finished() const { return quit_ || next_ == script_.actions().size(); }

private:
    void Apply(const ScriptAction& action);

    Pointer& pointer_;
    WidgetRouter& router_;
    InputScript script_;
    std::size_t next_ = 0;
    bool quit_ = false;
};

}  // namespace platform
