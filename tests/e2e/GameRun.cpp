/*
 * Drives a headless game session for the tests, one frame at a time, and reads back what happened.
 * The constructor fills the options, a test may change them, and Start builds the session from
 * them; the session, the input calls and the static readers need that Start first. Input goes to
 * the pointer, the widget router or the focus input, and game time moves only through Step.
 * Results come from the state dump, the captured log and the managers' instances. The log is
 * shared by the whole process, so only one GameRun should be in use at a time.
 */
#include "e2e/GameRun.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/FocusInput.hpp"
#include "app/StateDump.hpp"
#include "flow/GameManager.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/WidgetRouter.hpp"
#include "player/PlayerController.hpp"
#include "ui/UIManager.hpp"

namespace e2e {

GameRun::GameRun(app::AdMode ads, double adSeconds) {
    options_.headless = true;
    options_.dataDir = folder_;
    options_.ads = ads;
    options_.adSeconds = adSeconds;
    // A fixed clock makes everything derived from the launch time the same on each run; tests
    // count on this value.
    options_.now = 1766400000;
    options_.quiet = true;
    platform::Log::SetStdout(false);
    platform::Log::CaptureToMemory(true);
    // Drops lines left by an earlier test, so the counts below start from zero. Start does not
    // clear them: after a restart they cover both sessions.
    platform::Log::ClearCaptured();
}

GameRun::~GameRun() {
    // Ended by hand while capture is still on, and before the temporary folder is removed with the
    // members.
    session_.reset();
    platform::Log::CaptureToMemory(false);
}

void GameRun::Start() {
    // On a restart the new session is constructed first, the assignment then destroys the old one,
    // and only after that is Start called. The folder is therefore free by the time Start wants
    // it.
    session_ = std::make_unique<app::GameSession>(options_);
    const platform::Status started = session_->Start();
    ASSERT_TRUE(started) << started.message();
}

void GameRun::Stop() { session_.reset(); }

void GameRun::Press(platform::MenuInput input) {
    app::FocusInput::Of(session_->scene()).Post(input);
    Step();
}

std::string GameRun::Focus() const {
    // The dump holds a string only when a button has the focus; anything else becomes "".
    const nlohmann::json focus = app::StateDump::Capture(&session_->scene())["screen"]["focus"];
    return focus.is_string() ? focus.get<std::string>() : "";
}

bool GameRun::FocusShown() const {
    return app::StateDump::Capture(&session_->scene())["screen"]["focusShown"].get<bool>();
}

void GameRun::Step(int frames) {
    for (int i = 0; i < frames; ++i) session_->Tick();
}

void GameRun::Run(double seconds) {
    // The loop stops within a thousandth of a frame of the end, so rounding in the summed time
    // cannot add a frame: with a dt of 0.02, half a second is 25 steps, not 26. It relies on each
    // step moving the game time.
    const double end = Now() + seconds;
    while (Now() + 1e-3 * options_.dt < end) Step();
}

void GameRun::Hold() { platform::Pointer::Of(session_->scene()).Hold(); }

void GameRun::Release() { platform::Pointer::Of(session_->scene()).Lift(); }

// Acts at once and steps no frame, unlike Touch, which goes through the pointer and takes two.
bool GameRun::Tap(const std::string& buttonName) {
    return platform::WidgetRouter::Of(session_->scene()).TapByName(buttonName);
}

std::optional<glm::vec2> GameRun::ButtonCentre(const std::string& buttonName) const {
    const nlohmann::json dump = app::StateDump::Capture(&session_->scene());
    for (const auto& button : dump["screen"]["buttons"]) {
        if (button["name"] != buttonName) continue;
        // The dump gives the top-left corner and the size: x 200 and width 140 put the centre at
        // 270.
        return glm::vec2(button["x"].get<float>() + button["width"].get<float>() / 2,
                         button["y"].get<float>() + button["height"].get<float>() / 2);
    }
    return std::nullopt;
}

bool GameRun::Touch(const std::string& buttonName) {
    const std::optional<glm::vec2> centre = ButtonCentre(buttonName);
    if (!centre) return false;
    FingerDown(*centre);
    FingerUp();
    return true;
}

void GameRun::FingerDown(glm::vec2 pixel) {
    // Kept in canvas units so that FingerUp releases at the very point pressed.
    finger_ = platform::Canvas::FromScreen(pixel, {options_.width, options_.height});
    platform::Pointer::Of(session_->scene()).QueuePress(finger_);
    Step();
}

void GameRun::FingerUp() {
    platform::Pointer::Of(session_->scene()).QueueRelease(finger_);
    Step();
}

void GameRun::RunPastStartUp() { Run(5.5); }

void GameRun::StartLevel() {
    // A reward dialog (the first start's gift) covers the menu: a finger collects it and closes
    // the payment's pop-up before it reaches play.
    if (Visible("Reward_Obj")) {
        // Touch does not wait for a button, so the pop-up must be open within the two frames this
        // one steps.
        ASSERT_TRUE(Touch("CollectCoins"));
        ASSERT_TRUE(Touch("close"));
    }
    ASSERT_TRUE(Touch("PlayButton"));
}

std::vector<std::string> GameRun::LogTexts() const {
    std::vector<std::string> texts;
    for (const auto& entry : platform::Log::Captured()) texts.push_back(entry.text);
    return texts;
}

double GameRun::LoggedAt(const std::string& text, double from) const {
    for (const auto& entry : platform::Log::Captured()) {
        // The small slack lets a line logged exactly at `from` match despite rounding. The whole
        // text must be equal.
        if (entry.text == text && entry.time >= from - 1e-9) return entry.time;
    }
    return -1;
}

int GameRun::CountLogged(const std::string& text) const {
    int count = 0;
    for (const auto& entry : platform::Log::Captured()) count += entry.text == text ? 1 : 0;
    return count;
}

int GameRun::CountLevel(platform::LogLevel level) const {
    int count = 0;
    // Counts this level alone: a check for no warnings does not notice an exception.
    for (const auto& entry : platform::Log::Captured()) count += entry.level == level ? 1 : 0;
    return count;
}

bool GameRun::Visible(const std::string& field) {
    for (const std::string& name : game::UIManager::_instance->VisibleFields()) {
        if (name == field) return true;
    }
    return false;
}

std::string GameRun::Label(const std::string& field) {
    for (const auto& [name, text] : game::UIManager::_instance->LabelTexts()) {
        if (name == field) return text;
    }
    // A text no real label should equal, so a failed comparison names the field.
    return "<no label " + field + ">";
}

game::GameState GameRun::gameState() { return game::GameManager::_instance->gameState(); }

game::PlayerState GameRun::playerState() { return game::PlayerController::_instance->playerState(); }

platform::GameObject& GameRun::PutEnemyZoneAround() {
    auto* player = game::PlayerController::_instance;
    platform::GameObject& enemy = session_->scene().CreateObject("test enemy zone");
    enemy.SetTag("enemy");
    // Placed once: the zone does not follow the player.
    enemy.transform().SetPosition(player->transform().position());
    enemy.AddComponent<platform::BoxCollider>(glm::vec3(3, 3, 3)).SetTrigger(true);
    return enemy;
}

platform::GameObject& GameRun::PutEnemyAhead(float distance) {
    auto* player = game::PlayerController::_instance;
    platform::GameObject& enemy = session_->scene().CreateObject("test enemy");
    enemy.SetTag("enemy");
    enemy.transform().SetPosition(player->transform().position() + glm::vec3(0, 0, distance));
    // Left solid, unlike the zone above, and set ahead along z: a player at z 2 gets it at 2.5.
    enemy.AddComponent<platform::BoxCollider>(glm::vec3(1, 2, 0.5f));
    return enemy;
}

}  // namespace e2e
