#pragma once
#include <cstddef>
#include <functional>
#include <utility>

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
//   key KEY         a key that moves or presses the focus, through the key handler the app
//                   sets (as the window's keys)
//   back            the Back action, through the back handler the app sets (as Esc in the
//                   window); when the handler says Back closed the game, it acts as quit
//   quit            raises quitRequested(); the app loop stops after this frame, and no later
//                   action is applied
class ScriptPlayer : public SceneSystem {
public:
    ScriptPlayer(Scene& scene, InputScript script);
    // Adds a player behind the scene's Pointer, so what it does lands in the same frame.
    static ScriptPlayer& Play(Scene& scene, InputScript script);

    // What Back does; returns true when it closed the game. Without one, back only warns.
    using BackHandler = std::function<bool()>;
    void SetBackHandler(BackHandler handler) { back_ = std::move(handler); }
    // What a key does. Without one, a key only warns.
    using KeyHandler = std::function<void(MenuInput)>;
    void SetKeyHandler(KeyHandler handler) { key_ = std::move(handler); }

    void SampleInput() override;

    bool quitRequested() const { return quit_; }
    // Every action has been applied (or quit was).
    bool finished() const { return quit_ || next_ == script_.actions().size(); }

private:
    void Apply(const ScriptAction& action);
    void Back();

    Pointer& pointer_;
    WidgetRouter& router_;
    InputScript script_;
    BackHandler back_;
    KeyHandler key_;
    std::size_t next_ = 0;
    bool quit_ = false;
};

}  // namespace platform
