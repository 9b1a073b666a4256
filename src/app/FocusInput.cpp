/*
 * Applies queued menu input, and requests that name a button, to the scene's widget focus.
 * SampleInput drains the queue in order, and the Apply overloads turn its entries into focus
 * steps, presses or a held pointer. The primary button has two meanings: it holds the pointer
 * while a run is being played and presses the focused button otherwise.
 */
#include "app/FocusInput.hpp"

#include "flow/GameManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/WidgetFocus.hpp"

namespace app {

using platform::MenuInput;
using platform::WidgetFocus;

// The first call for a scene adds the system and later calls find it, so callers share one queue.
FocusInput& FocusInput::Of(platform::Scene& scene) {
    if (auto* existing = scene.GetSystem<FocusInput>()) return *existing;
    return scene.AddSystem<FocusInput>(scene);
}

bool FocusInput::Walking() const {
    const auto* flow = game::GameManager::_instance;
    if (!flow || scene_.paused()) return false;
    return flow->gameState() == game::GameState::play || flow->gameState() == game::GameState::revivePlay;
}

platform::Button* FocusInput::Candidate(const std::string& name) {
    // Searches the buttons the focus can be on at this moment; a name that is not among them gives
    // null, and the callers then do nothing.
    for (const auto& candidate : WidgetFocus::Of(scene_).Candidates()) {
        if (candidate.button->gameObject().name() == name) return candidate.button;
    }
    return nullptr;
}

void FocusInput::Apply(MenuInput input) {
    WidgetFocus& focus = WidgetFocus::Of(scene_);
    switch (input) {
        case MenuInput::up:
            return focus.Step(WidgetFocus::Move::up);
        case MenuInput::down:
            return focus.Step(WidgetFocus::Move::down);
        case MenuInput::left:
            return focus.Step(WidgetFocus::Move::left);
        case MenuInput::right:
            return focus.Step(WidgetFocus::Move::right);
        case MenuInput::next:
            return focus.Step(WidgetFocus::Move::next);
        case MenuInput::previous:
            return focus.Step(WidgetFocus::Move::previous);
        case MenuInput::press:
            focus.Press();
            return;
        case MenuInput::primaryDown:
            if (Walking()) {
                // Remembers that this press began a hold, since the release may come in another
                // state.
                padWalks_ = true;
                platform::Pointer::Of(scene_).Hold();
            } else {
                focus.Press();
            }
            return;
        case MenuInput::primaryUp:
            // Asks padWalks_ and not Walking(): if the run pauses between press and release, the
            // hold must still be lifted, while the release of a menu press must not lift a pointer
            // it did not hold.
            if (padWalks_) platform::Pointer::Of(scene_).Lift();
            padWalks_ = false;
            return;
        case MenuInput::back:
        case MenuInput::pause:
            return;  // the window hands these to their own handlers
    }
}

// Names are looked up here, when the entry's turn comes, because an entry before it may have
// changed the screen.
void FocusInput::Apply(const Pending& pending) {
    switch (pending.kind) {
        case Kind::input:
            return Apply(pending.input);
        case Kind::focus:
            if (platform::Button* button = Candidate(pending.name)) WidgetFocus::Of(scene_).FocusOn(*button);
            return;
        case Kind::press:
            if (platform::Button* button = Candidate(pending.name)) {
                WidgetFocus& focus = WidgetFocus::Of(scene_);
                // Presses only if the focus was really moved to the button; otherwise the press
                // could land on another one.
                if (focus.FocusOn(*button)) focus.Press();
            }
            return;
    }
}

void FocusInput::SampleInput() {
    if (pending_.empty()) return;
    // The queue is moved out first, so an entry posted while these are applied waits for the next
    // call and does not disturb the loop.
    const std::vector<Pending> now = std::move(pending_);
    pending_.clear();
    // Set even if the entries change nothing, such as a name that no longer matches a button.
    applied_ = true;
    for (const Pending& pending : now) Apply(pending);
}

}  // namespace app
