/*
 * Describes the running game as JSON, for a file or for callers that want only the buttons.
 * Capture() gathers one section from each part of the game, mostly through the parts' global
 * instances, and Write() saves the result as text. Buttons() and Focus() take a scene and a pixel
 * size and share one description of a placed button. The helpers only read the game's state and
 * cope with absent parts, so a dump can be made when the shop or the street is not there.
 */
#include "app/StateDump.hpp"

#include <cmath>

#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"
#include "persistence/DataManager.hpp"
#include "persistence/PrefKeys.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/OutputFile.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/widgets/Announcer.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/WidgetFocus.hpp"
#include "platform/widgets/WidgetRouter.hpp"
#include "player/PlayerController.hpp"
#include "shop/ShopManager.hpp"
#include "ui/SettingsPanel.hpp"
#include "ui/UIManager.hpp"

namespace app {

namespace {

using nlohmann::json;

json Vec3(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }

// The blocks of the street in order and where its finish stands; null without a street.
json Street() {
    const auto* flow = game::GameManager::_instance;
    // The instance, its map and the street object are tested in turn, since each is reached
    // through the one before. A street waiting to be destroyed counts as none.
    if (!flow || !flow->Map || !flow->Map->environment || flow->Map->environment->isDestroyPending())
        return nullptr;
    const auto& pieces = flow->Map->environment->children();
    json blocks = json::array();
    // Stays null when there are no pieces or when the last one is being destroyed; an earlier
    // piece is not taken for the finish.
    json finishZ = nullptr;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i]->isDestroyPending()) continue;
        // The finish is known only by its place as the last child, not by name. Three children A,
        // B and C give the blocks A and B, and the z of C as finishZ. Anything appended after the
        // finish would be reported in its place.
        if (i + 1 == pieces.size()) {
            finishZ = pieces[i]->transform().position().z;  // the finish is placed last
        } else {
            blocks.push_back(pieces[i]->name());
        }
    }
    return {{"blocks", blocks}, {"finishZ", finishZ}};
}

// Pixels to a tenth: enough for a centre, without float noise.
double Pixels(float v) { return std::round(static_cast<double>(v) * 10) / 10; }

json Screen() {
    const auto* ui = game::UIManager::_instance;
    if (!ui) return nullptr;
    // The canvas may be missing; the buttons are then an empty array, while the rest of the
    // section is still filled.
    const platform::Canvas* canvas = platform::Canvas::Find(ui->scene());
    json texts = json::object();
    for (const auto& [field, text] : ui->LabelTexts()) texts[field] = text;
    json popups = json::array();
    // Since popups is an array, each braced pair is appended as an array of two, not as a key and
    // its value.
    for (const auto& [first, second] : ui->PopUpTexts()) popups.push_back({first, second});
    json slider = nullptr;
    if (ui->progress_slider) {
        slider = {{"min", ui->progress_slider->minValue()},
                  {"max", ui->progress_slider->maxValue()},
                  {"value", ui->progress_slider->value()}};
    }
    // Uses the canvas's own screen size, so the positions are in the pixels the game is laid out
    // for.
    json buttons = canvas ? StateDump::Buttons(ui->scene(), canvas->screen()) : json::array();
    platform::WidgetFocus& focus = platform::WidgetFocus::Of(ui->scene());
    const platform::Button* focused = focus.focused();
    // Both branches of the focus entry are made json, so that no focus is written as null and not
    // as a string.
    return {{"visible", ui->VisibleFields()},
            {"texts", texts},
            {"slider", slider},
            {"popups", popups},
            {"buttons", buttons},
            {"focus", focused ? json(focused->gameObject().name()) : json(nullptr)},
            {"focusShown", focus.shown()},
            {"announced", platform::Announcer::Of(ui->scene()).recent()}};
}

json Shop() {
    const auto* shop = game::ShopManager::_instance;
    if (!shop) return nullptr;
    json owned = json::array();
    json selected = nullptr;
    // Ownership comes from the saved record, not from the shop object. Without a record, owned is
    // an empty array and selected is null.
    if (const auto record = game::DataManager::LoadCharactorData()) {
        for (const auto& [id, value] : record->ownedCharactors) owned.push_back(id);
        selected = record->currentCharactorId;
    }
    return {{"currOnDisplayIndex", shop->currOnDisplayIndex},
            {"owned", owned},
            {"selected", selected},
            {"panel", shop->panelState()}};
}

// Milliseconds per frame phase, the mean over every frame the scene ran.
json Profile(const platform::FrameProfile& profile) {
    json phases = json::object();
    for (int i = 0; i < platform::FrameProfile::kPhases; ++i) {
        // The cast relies on the phases being numbered from 0 to kPhases - 1 without gaps.
        const auto phase = static_cast<platform::FramePhase>(i);
        phases[platform::FrameProfile::Name(phase)] = profile.meanMs(phase);
    }
    // The frame count sits beside the phase names in the same object, so no phase may be called
    // "frames".
    phases["frames"] = profile.frames();
    return phases;
}

json Settings() {
    const auto* settings = game::SettingsPanel::_instance;
    if (!settings) return nullptr;
    return {{"music", settings->music()},
            {"sound", settings->sound()},
            {"vibration", settings->vibration()},
            {"reduceMotion", settings->reduceMotion()}};
}

// How many times each sound was started in the run, by name.
json Audio() {
    // Starts as an empty object, so a run without a manager or an audio system reports no sounds
    // and not null.
    json played = json::object();
    const auto* manager = game::GameManager::_instance;  // the game's scene is its scene
    if (const auto* audio = manager ? platform::AudioSystem::Of(manager->scene()) : nullptr) {
        for (const auto& [name, count] : audio->Played()) played[name] = count;
    }
    return {{"played", played}};
}

}  // namespace

namespace {

json Placed(const platform::Button& button, const platform::CanvasRect& rect, glm::ivec2 pixels) {
    // The canvas has y pointing up, so the top left corner is the least x with the greatest y. The
    // corner is converted as a point, while the size is only scaled. All four figures are then
    // rounded to tenths: 12.34 becomes 12.3.
    const glm::vec2 topLeft = platform::Canvas::ToScreen({rect.min.x, rect.max.y}, pixels);
    const glm::vec2 size = rect.size() * platform::Canvas::ScaleFor(pixels);
    return {{"name", button.gameObject().name()},
            {"label", button.AccessibleName()},
            {"x", Pixels(topLeft.x)},
            {"y", Pixels(topLeft.y)},
            {"width", Pixels(size.x)},
            {"height", Pixels(size.y)}};
}

}  // namespace

json StateDump::Buttons(platform::Scene& scene, glm::ivec2 pixels) {
    json buttons = json::array();
    // Lists what the router says can be reached, whereas Focus() below lists the focus's own
    // candidates.
    for (const auto& [button, rect] : platform::WidgetRouter::Of(scene).ReachableButtons())
        buttons.push_back(Placed(*button, rect, pixels));
    return buttons;
}

json StateDump::Focus(platform::Scene& scene, glm::ivec2 pixels) {
    platform::WidgetFocus& focus = platform::WidgetFocus::Of(scene);
    json buttons = json::array();
    for (const auto& [button, rect] : focus.Candidates()) {  // the focus as they have it
        json entry = Placed(*button, rect, pixels);
        // Written only for a button that has a switch state, so a missing "on" means the button is
        // no switch, and false means a switch that is off.
        if (button->switchedOn) entry["on"] = *button->switchedOn;
        buttons.push_back(std::move(entry));
    }
    const platform::Button* focused = focus.lastFocused();
    return {{"focus", focused ? json(focused->gameObject().name()) : json(nullptr)},
            {"shown", focus.shown()},
            {"buttons", std::move(buttons)}};
}

// The scene may be null: "paused" and "profile" are then left out, and the rest is still gathered.
// A missing game manager or player also leaves its keys out, while a missing street, screen, shop
// or settings panel is written as null. A reader of the dump has to allow for both forms.
json StateDump::Capture(const platform::Scene* scene) {
    // nlohmann's json keeps object keys sorted, so the order of the assignments below does not
    // show in the file.
    json dump = json::object();
    dump["time"] = platform::Time::time();
    if (scene) dump["paused"] = scene->paused();
    if (const auto* flow = game::GameManager::_instance) {
        dump["gameState"] = game::GameStateName(flow->gameState());
        dump["level"] = flow->data.level;
    }
    auto& prefs = platform::Prefs::Current();
    // Coins and the reward time are read from the preferences, with 0 as the fallback, so they are
    // present even without a game manager.
    dump["coins"] = prefs.GetFloat(game::PrefKeys::kCoins, 0);
    dump["coinRewardTime"] = prefs.GetInt(game::PrefKeys::kCoinRewardTime, 0);
    if (const auto* player = game::PlayerController::_instance) {
        dump["playerState"] = game::PlayerStateName(player->playerState());
        dump["player"] = {{"position", Vec3(player->transform().position())},
                          {"charactorId", player->charactorId},
                          {"sheild", player->sheild}};
    }
    dump["street"] = Street();
    dump["screen"] = Screen();
    dump["shop"] = Shop();
    dump["settings"] = Settings();
    dump["audio"] = Audio();
    if (scene) dump["profile"] = Profile(scene->profile());
    return dump;
}

platform::Status StateDump::Write(const std::string& path, const platform::Scene* scene) {
    // The whole text is built before the file is written, indented by two spaces and ended with a
    // newline.
    const platform::Status written = platform::OutputFile::Write(path, Capture(scene).dump(2) + '\n');
    // The prefix tells the user which of the run's outputs failed.
    if (!written) return platform::Status::Error("the state dump: " + written.message());
    return platform::Status::Ok();
}

}  // namespace app
