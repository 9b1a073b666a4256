#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.hpp"
#include "app/AudioSetup.hpp"
#include "app/RunSummary.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Status.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/storage/DataFolderLock.hpp"

namespace platform {
class ScriptPlayer;
}

namespace app {

class Autoplay;
class BackAction;

// One run of the game as the command line asked for it: the data folder, the UTC clock, the
// local advert service, the scripted input and the main scene, ticked on the fixed frame step.
// Owns the scene; the options are copied.
class GameSession {
public:
    explicit GameSession(AppOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reads and checks the script and finds the data folder, before anything is written (the
    // log file included): an error when the run cannot go on. Start() does it when it was not
    // done.
    platform::Status Prepare();
    // Locks and installs the data folder, the clock and the services and builds the main scene. An error
    // when the run cannot start.
    platform::Status Start();
    // Start failed because another game holds the data folder.
    bool folderBusy() const { return folderBusy_; }
    // The hold a game takes on its data folder (and the leftovers of saves cut short cleared);
    // an error when another game holds it.
    static platform::Result<platform::DataFolderLock> LockDataFolder(const std::string& folder);
    // Called on the scene just before its content is built (the page adds its services here).
    void SetSceneSetup(std::function<void(platform::Scene&)> setup) { sceneSetup_ = std::move(setup); }

    void Tick();  // one frame of options.dt
    // The script quit, Back closed the game from the menu, the autoplayer has played the levels
    // asked for, or a stop signal came (StopSignals).
    bool quitRequested() const;
    // Ticks until options.seconds of game time have passed (with --autoplay --levels: until the
    // levels are played) or the script quits.
    RunSummary Run();

    // Writes the state dump when the options ask for one.
    platform::Status WriteStateDump() const;
    // A window plays its sound aloud: the machine's device, or silence with a warning.
    void OpenAudioDevice() { audio_.OpenDevice(*scene_); }
    // Completes --audio-out's file.
    platform::Status CloseAudio();

    platform::Scene& scene() { return *scene_; }
    const AppOptions& options() const { return options_; }
    Autoplay* autoplay() const { return autoplay_; }  // with --autoplay

private:
    AppOptions options_;
    std::optional<platform::DataFolderLock> lock_;  // outlives the scene, which may still save
    bool folderBusy_ = false;
    AudioSetup audio_;  // outlives the scene, whose audio system writes into it
    std::unique_ptr<platform::Scene> scene_;
    bool prepared_ = false;
    std::string folder_;                                 // the data folder, once prepared
    std::optional<platform::InputScript> loadedScript_;  // until Start() hands it to the player
    platform::ScriptPlayer* script_ = nullptr;
    BackAction* back_ = nullptr;
    Autoplay* autoplay_ = nullptr;
    std::function<void(platform::Scene&)> sceneSetup_;
};

}  // namespace app
