/*
 * Turns the game's state into a held or lifted pointer and button taps, once a frame. SampleInput
 * lets the recorder note state changes, then answers open screens, and calls Walk only when no
 * screen needs an answer and the player is alive or in the second life. Walk hands what the vision
 * sees to the bands and then to the pilot, whose verdict goes to SetHeld. Every path that does not
 * walk lifts the pointer.
 */
#include "app/Autoplay.hpp"

#include "flow/GameManager.hpp"
#include "persistence/Purse.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/widgets/WidgetRouter.hpp"
#include "player/PlayerController.hpp"
#include "ui/UIManager.hpp"

namespace app {

using game::GameState;
using game::PlayerState;

Autoplay::Autoplay(platform::Scene& scene, int levels)
    : scene_(scene),
      pointer_(platform::Pointer::Of(scene)),
      router_(platform::WidgetRouter::Of(scene)),
      levels_(levels) {}

Autoplay& Autoplay::Install(platform::Scene& scene, int levels) {
    return scene.AddSystem<Autoplay>(scene, levels);
}

void Autoplay::SampleInput() {
    auto* flow = game::GameManager::_instance;
    auto* player = game::PlayerController::_instance;
    if (!flow || !player || finished()) {
        SetHeld(false);
        return;
    }
    const double now = platform::Time::time();
    recorder_.Observe(flow->gameState(), player->playerState(), now);
    if (recorder_.startedThisFrame()) {
        vision_.Forget();
        bands_.Forget();
        pilot_.Reset();
        shieldUntil_ = 0;
    }
    if (recorder_.revivedThisFrame()) shieldUntil_ = static_cast<float>(now) + kShieldSeconds;
    // Leaving preDeath rearms the revive tap, so each death gets one.
    if (player->playerState() != PlayerState::preDeath) reviveAsked_ = false;
    // Checked after Observe, so a run starting this frame has already moved progressAt. Nothing
    // here clears stuck_, so finished() stays true from then on.
    if (now - recorder_.progressAt() > kGiveUpSeconds) {
        stuck_ = true;
        SetHeld(false);
        return;
    }
    if (AnswerScreens()) {
        SetHeld(false);
        return;
    }
    const PlayerState state = player->playerState();
    if (state == PlayerState::alive || state == PlayerState::secondLife) {
        Walk();
    } else {
        SetHeld(false);
    }
}

// Deals with whatever screen asks for an answer; true when the street is not what matters now.
bool Autoplay::AnswerScreens() {
    const auto* ui = game::UIManager::_instance;
    if (ui && ui->loading && ui->loading->activeInHierarchy()) return true;
    if (Active("AdSkipButton")) return true;  // an advert is on: watch it to the end
    if (Active("ReviveButton")) {
        // Keeps Tap's result, so a tap that fails is tried again next frame.
        if (!reviveAsked_) reviveAsked_ = Tap("ReviveButton");
        if (Active("close")) Tap("close");
        return true;
    }
    if (Active("CollectCoins")) return Tap("CollectCoins");
    if (Active("close")) return Tap("close");
    if (Active("PlayButton")) {
        // Must come before the finished() test: closing the open row can raise played() to the
        // limit. With levels_ at 3, the third row closes here and play is not tapped again.
        recorder_.MenuSettled(game::Purse::Coins(), platform::Time::time());
        if (!finished()) Tap("PlayButton");
        return true;
    }
    return false;
}

void Autoplay::Walk() {
    const platform::GameObject& body = game::PlayerController::_instance->gameObject();
    const glm::vec3 at = body.transform().position();
    // Every frame after a held one counts, moved or not: the walk comes in whole physics steps.
    if (walkedLastFrame_ && at.z >= lastZ_) {
        walkedDistance_ += at.z - lastZ_;
        walkedTime_ += platform::Time::deltaTime();
        // 4.4 units over 1.1 held seconds give 4 units per second. Up to one second the starting
        // value stands, and the totals carry on from run to run.
        if (walkedTime_ > 1) speed_ = walkedDistance_ / walkedTime_;
    }
    lastZ_ = at.z;

    PilotView view;
    if (const auto* box = body.GetComponent<platform::BoxCollider>()) view.lane.halfSize = box->size() * 0.5f;
    view.lane.x = at.x;
    view.lane.bottom = at.y - view.lane.halfSize.y;
    view.z = at.z;
    view.speed = speed_;
    view.time = platform::Time::time();
    view.frameStep = platform::Time::deltaTime();
    view.physicsStep = platform::Time::fixedDeltaTime();
    // A revive at 100 s sets shieldUntil_ to 103, so 1.5 s are left at 101.5 and zero from 103 on.
    view.shieldLeft = std::max(0.0f, shieldUntil_ - view.time);
    vision_.Look(scene_, at, view.time);
    bands_.Observe(vision_.shapes(), view.lane, view.time);
    SetHeld(pilot_.Decide(view, vision_.shapes(), bands_));
    walkedLastFrame_ = held_;
}

void Autoplay::SetHeld(bool held) {
    // Hold and Lift are sent only on a change, so a long walk is one unbroken press.
    if (held == held_) return;
    held_ = held;
    if (held) {
        pointer_.Hold();
    } else {
        pointer_.Lift();
        walkedLastFrame_ = false;
    }
}

bool Autoplay::Active(const char* button) const { return router_.FindActiveByName(button) != nullptr; }

bool Autoplay::Tap(const char* button) { return router_.TapByName(button); }

}  // namespace app
