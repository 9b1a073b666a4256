/*
 * Steps through a script's timed actions with one index that only moves forward, so each is
 * applied at most once. Every input phase applies the actions that are due and stops at the first
 * that is not, or as soon as a quit is raised.
 */
#include "platform/input/ScriptPlayer.hpp"

#include <utility>

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/widgets/WidgetRouter.hpp"

namespace platform {
namespace {
// With a frame of 0.016 s this is 16 microseconds: an action at 2.0 already runs when the clock
// reads 1.99999.
constexpr double kDueTolerance = 1e-3;  // of a frame, as the scene's waits
}  // namespace

ScriptPlayer::ScriptPlayer(Scene& scene, InputScript script)
    : pointer_(Pointer::Of(scene)), router_(WidgetRouter::Of(scene)), script_(std::move(script)) {}

ScriptPlayer& ScriptPlayer::Play(Scene& scene, InputScript script) {
    // The pointer clears its taps and flags when it samples; running after the player, it would
    // wipe the press a hold had just recorded.
    Pointer::Of(scene);  // before the player in the list of systems
    return scene.AddSystem<ScriptPlayer>(scene, std::move(script));
}

void ScriptPlayer::SampleInput() {
    // On the clock that runs through pauses, so a script can pause the game and resume it.
    const double now = Time::unscaledTime() + kDueTolerance * Time::unscaledDeltaTime();
    const auto& actions = script_.actions();
    while (!quit_ && next_ < actions.size() && actions[next_].time <= now) Apply(actions[next_++]);
}

void ScriptPlayer::Apply(const ScriptAction& action) {
    switch (action.kind) {
        case ScriptAction::Kind::hold:
            pointer_.Hold();
            break;
        case ScriptAction::Kind::release:
            pointer_.Lift();
            break;
        case ScriptAction::Kind::tap:
            router_.TapByName(action.button);
            break;
        case ScriptAction::Kind::key:
            if (key_) {
                key_(action.key);
            } else {
                Log::Warning("key: nothing answers keys here; nothing done");
            }
            break;
        case ScriptAction::Kind::back:
            Back();
            break;
        case ScriptAction::Kind::quit:
            quit_ = true;
            break;
    }
}

void ScriptPlayer::Back() {
    if (!back_) {
        Log::Warning("back: nothing answers Back here; nothing done");
        return;
    }
    // A handler that returns false lets the script go on.
    if (back_()) quit_ = true;
}

}  // namespace platform
