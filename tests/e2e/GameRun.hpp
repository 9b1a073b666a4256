#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.hpp"
#include "app/GameSession.hpp"
#include "flow/GameState.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/MenuInput.hpp"
#include "player/PlayerState.hpp"
#include "support/TempFolder.hpp"

namespace e2e {

// The real main scene in a headless session on its own temporary data folder, stepped on a
// fixed frame step with the log captured. Input goes through the same pointer and widget
// router as a script's. The folder is removed afterwards.
class GameRun {
public:
    // `prepare` runs on the options before the session starts (ads mode, clock, ...).
    explicit GameRun(app::AdMode ads = app::AdMode::ready, double adSeconds = 3);
    ~GameRun();

    // Builds the session on the folder as it stands (files may be put there first).
    void Start();
    // Ends the session (it lets go of the folder, which stays until the run is destroyed).
    void Stop();
    const std::string& folder() const { return folder_; }
    app::AppOptions& options() { return options_; }
    app::GameSession& session() { return *session_; }

    void Step(int frames = 1);
    void Run(double seconds);  // to the frame
    template <class Predicate>
    bool RunUntil(Predicate done, double limit) {
        const double end = platform::Time::time() + limit;
        while (!done()) {
            if (platform::Time::time() >= end) return false;
            Step();
        }
        return true;
    }
    static double Now() { return platform::Time::time(); }

    void Hold();
    void Release();
    bool Tap(const std::string& buttonName);  // by name: false when no such button is active

    // A player's finger. Touch finds the button by its drawn rectangle (the state dump's
    // screen.buttons, frame pixels) and presses its centre through the pointer as the window
    // does: down one frame, up the next. False when no finger can press a button of that name.
    bool Touch(const std::string& buttonName);
    // The centre of the named button in frame pixels, when a finger can press it now.
    std::optional<glm::vec2> ButtonCentre(const std::string& buttonName) const;
    // The finger down at a point of the frame (pixels, origin top-left), held there until lifted;
    // each takes effect at the next frame, which they step.
    void FingerDown(glm::vec2 pixel);
    void FingerUp();
    // A key or a gamepad's control, handed to the game as the window hands it (FocusInput), at
    // the next frame, which it steps.
    void Press(platform::MenuInput input);
    // The focused button's object name in the state dump ("" for none), and whether its ring shows.
    std::string Focus() const;
    bool FocusShown() const;

    // Start-up done (menu entered, outfit on, loading panel gone, gift checked).
    void RunPastStartUp();
    // From the menu, by finger: collect a reward dialog that covers it (and close the payment's
    // pop-up), touch play and wait for the street.
    void StartLevel();

    // Log lines as text; the time of the first line with this text at or after `from`.
    std::vector<std::string> LogTexts() const;
    double LoggedAt(const std::string& text, double from = 0) const;
    int CountLogged(const std::string& text) const;
    int CountLevel(platform::LogLevel level) const;

    // An "enemy" box just in front of the player, so the next frames bring a contact.
    platform::GameObject& PutEnemyAhead(float distance = 0.5f);
    // An "enemy" trigger volume around the player: one enter, and it stays inside.
    platform::GameObject& PutEnemyZoneAround();

    // Shortcuts into the managers and screens.
    static bool Visible(const std::string& uiField);
    static std::string Label(const std::string& uiField);
    static game::GameState gameState();
    static game::PlayerState playerState();

private:
    testing_support::TempFolder temp_;
    std::string folder_{temp_.path()};
    app::AppOptions options_;
    std::unique_ptr<app::GameSession> session_;
    glm::vec2 finger_{0, 0};  // canvas units
};

}  // namespace e2e
