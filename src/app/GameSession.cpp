/*
 * Builds one run of the game from its options and ticks it until something asks it to stop.
 * Prepare() checks the script and resolves the folder, and Start() then locks that folder, creates
 * the scene and adds the services, input, autoplayer and audio before the main scene is loaded.
 * Tick(), Run() and the calls that use the scene need a Start() that succeeded. The script, back
 * and autoplay pointers stay null until Start() sets them, and the quit test allows for that.
 */
#include "app/GameSession.hpp"

#include <exception>

#include "app/Autoplay.hpp"
#include "app/BackAction.hpp"
#include "app/FocusInput.hpp"
#include "app/StateDump.hpp"
#include "app/StopSignals.hpp"
#include "content/MainScene.hpp"
#include "persistence/DataManager.hpp"
#include "persistence/PrefKeys.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/input/ScriptPlayer.hpp"
#include "platform/services/LocalAdService.hpp"
#include "platform/services/LocalPushService.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/widgets/Canvas.hpp"

namespace app {

namespace {

// The switch has no default, so a compiler can warn when an AdMode is added and not mapped. The
// last return is reached only by a value outside the four cases.
platform::AdServiceMode ServiceMode(AdMode mode) {
    switch (mode) {
        case AdMode::ready:
            return platform::AdServiceMode::ready;
        case AdMode::none:
            return platform::AdServiceMode::none;
        case AdMode::skip:
            return platform::AdServiceMode::skip;
        case AdMode::fail:
            return platform::AdServiceMode::fail;
    }
    return platform::AdServiceMode::ready;
}

}  // namespace

GameSession::GameSession(AppOptions options) : options_(std::move(options)) {}

platform::Result<platform::DataFolderLock> GameSession::LockDataFolder(const std::string& folder) {
    return platform::DataFolderLock::Acquire(
        platform::DataFolder(folder),
        {game::DataManager::kLevelFileName, game::DataManager::kOutfitFileName, platform::Prefs::kFileName});
}

GameSession::~GameSession() = default;

platform::Status GameSession::Prepare() {
    prepared_ = true;
    // The script is parsed here and kept in loadedScript_, so a script that fails to load ends the
    // run before a folder is looked for.
    if (!options_.script.empty()) {
        auto loaded = platform::InputScript::Load(options_.script);
        if (!loaded) return loaded.status();
        loadedScript_ = std::move(loaded).value();
    }
    folder_ = platform::DataFolder::Resolve(options_.dataDir);
    if (folder_.empty())
        return platform::Status::Error("no data folder: give --data-dir, or set XDG_DATA_HOME or HOME");
    return platform::Status::Ok();
}

platform::Status GameSession::Start() {
    if (!prepared_) {
        if (platform::Status prepared = Prepare(); !prepared) return prepared;
    }
    const std::string& folder = folder_;
    auto lock = LockDataFolder(folder);
    if (!lock) {
        folderBusy_ = true;
        return lock.status();
    }
    // Moved into the member so that the hold lasts beyond Start(); left in the local, it would end
    // on return.
    lock_ = std::move(*lock);
    platform::DataFolder::SetCurrent(platform::DataFolder(folder));
    game::PrefKeys::Declare();

    scene_ = std::make_unique<platform::Scene>();  // game time starts here
    // Without a given time the clock is left as it is.
    if (options_.now) platform::Clock::Set(*options_.now);
    platform::LocalAdSettings ads;
    ads.mode = ServiceMode(options_.ads);
    ads.adSeconds = options_.adSeconds;
    ads.placements = {"Revive", "Buy", "Double_Coins"};
    scene_->AddSystem<platform::LocalAdService>(*scene_, ads);
    scene_->AddSystem<platform::LocalPushService>(folder);
    platform::Pointer::Of(*scene_);
    // Laid out for the window or screenshot asked for, so taps and the state match what is drawn.
    platform::Canvas::Of(*scene_).SetScreen({options_.width, options_.height});
    back_ = &BackAction::Of(*scene_);
    FocusInput& focus = FocusInput::Of(*scene_);
    if (loadedScript_) {
        script_ = &platform::ScriptPlayer::Play(*scene_, std::move(*loadedScript_));
        // An optional that was moved from still counts as holding a value, so it is emptied
        // explicitly.
        loadedScript_.reset();
        // The pointer is copied into the handler, which therefore does not refer to the session
        // itself. The key handler below refers to the focus system, which belongs to the scene and
        // not to this function.
        script_->SetBackHandler([back = back_] { return back->Apply(); });
        script_->SetKeyHandler([&focus](platform::MenuInput key) { focus.Apply(key); });
    }
    if (options_.autoplay) autoplay_ = &Autoplay::Install(*scene_, options_.levels);
    if (platform::Status installed = audio_.Install(*scene_, options_); !installed) return installed;

    // Runs after the services, input and audio are in place and before any content, so what the
    // hook adds is there when the main scene is built.
    if (sceneSetup_) sceneSetup_(*scene_);
    try {
        content::MainScene::Load(*scene_);
    } catch (const std::exception& e) {
        // An exception thrown while the content is built becomes an ordinary error, so the caller
        // has one kind of failure to handle.
        return platform::Status::Error(std::string("the main scene cannot be built: ") + e.what());
    }
    return platform::Status::Ok();
}

void GameSession::Tick() { scene_->Tick(options_.dt); }

bool GameSession::quitRequested() const {
    return (script_ && script_->quitRequested()) || (back_ && back_->quitRequested()) ||
           (autoplay_ && autoplay_->finished()) || StopSignals::Caught() != 0;
}

RunSummary GameSession::Run() {
    RunSummary summary;
    // Stop at the first frame that reaches the requested time (float steps may land a hair short).
    const double end = options_.seconds - 1e-3 * options_.dt;
    // With a count of levels the time limit is ignored and the autoplayer's finished() ends the
    // loop. With autoplay and 0 levels the limit still holds. The margin above is a thousandth of
    // a step: for 10 seconds at 0.02 the end is 9.99998, so a sum of 9.999999 stops there and no
    // extra frame is run.
    const bool untilPlayed = autoplay_ && options_.levels > 0;
    // Paused time counts: a paused run still ends.
    while ((untilPlayed || platform::Time::unscaledTime() < end) && !quitRequested()) {
        Tick();
        ++summary.frames;
    }
    // The loop is bounded by unscaled time but this is Time::time(), so after a pause it can be
    // less than the seconds asked for.
    summary.gameSeconds = platform::Time::time();
    summary.physicsSteps = scene_->physicsStepCount();
    return summary;
}

platform::Status GameSession::CloseAudio() {
    if (const platform::Status closed = audio_.Close(); !closed)
        return platform::Status::Error("--audio-out: " + closed.message());
    return platform::Status::Ok();
}

platform::Status GameSession::WriteStateDump() const {
    // No path means no dump was asked for, which counts as success.
    if (options_.dumpState.empty()) return platform::Status::Ok();
    return StateDump::Write(options_.dumpState, scene_.get());
}

}  // namespace app
