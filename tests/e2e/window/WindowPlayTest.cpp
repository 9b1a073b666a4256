#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/GameSession.hpp"
#include "app/StateDump.hpp"
#include "app/WindowRunner.hpp"
#include "flow/GameManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Window.hpp"
#include "support/TempFolder.hpp"
// Xlib last: its macros (Status, None, Bool) would clash with the game's names.
#include <X11/extensions/XTest.h>

#include "platform/render/tools/X11Close.hpp"

namespace {

using game::GameState;

// The game in a window of its own on the X server, its frames run here on a fixed step; the
// mouse and the focus come from the X server as a player's would.
class WindowPlay : public testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display (the CTest entry runs this under Xvfb)";
        // No gift due and the hints seen: the menu is clear after the start-up.
        std::ofstream(folder.path() + "/prefs.json")
            << R"({"int": {"CoinRewardTime": 1999999999, "HintsSeen": 1}})";
        app::AppOptions options;
        options.dataDir = folder.path();
        options.now = 1766400000;
        options.quiet = true;
        options.width = 270;
        options.height = 480;
        platform::Log::SetStdout(false);
        session = std::make_unique<app::GameSession>(options);
        ASSERT_TRUE(session->Start());
        auto opened = app::WindowRunner::Open(*session);
        ASSERT_TRUE(opened) << opened.message();
        runner = std::move(opened).value();
        xserver = XOpenDisplay(nullptr);
        ASSERT_NE(xserver, nullptr);
        XSetErrorHandler(
            [](Display*, XErrorEvent*) { return 0; });  // a refused focus fails the test, not the run
        Frames(6 * 60);                                 // past the loading panel
    }
    void TearDown() override {
        runner.reset();
        session.reset();
        if (xserver) XCloseDisplay(xserver);
    }

    // Frames of 1/60 s of game time, each after the X server has had a moment to deliver.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (i < 3) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            runner->window().PollEvents();
            runner->Frame(1.0 / 60.0);
        }
    }
    ::Window GameWindow() { return x11_close::FindByTitle(xserver, DefaultRootWindow(xserver), "Jaywalk"); }

    // The centre of a button a finger could press now, in the window's own units.
    std::optional<glm::ivec2> Centre(const std::string& name) {
        for (const auto& b : app::StateDump::Buttons(session->scene(), runner->window().cursorSpace())) {
            if (b["name"] != name) continue;
            return glm::ivec2(b["x"].get<float>() + b["width"].get<float>() / 2,
                              b["y"].get<float>() + b["height"].get<float>() / 2);
        }
        return std::nullopt;
    }
    // The X server's pointer jumps onto the button and clicks there at once, with no frame between.
    void JumpAndClick(const std::string& name) {
        const std::optional<glm::ivec2> at = Centre(name);
        ASSERT_TRUE(at) << name << " cannot be pressed now";
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates(xserver, GameWindow(), DefaultRootWindow(xserver), at->x, at->y, &x, &y,
                              &child);
        XTestFakeMotionEvent(xserver, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(xserver, 1, True, CurrentTime);
        XTestFakeButtonEvent(xserver, 1, False, CurrentTime);
        XSync(xserver, False);
        Frames(3);
    }
    // The keyboard focus to the game's window, or to another one of the X server.
    void FocusOn(::Window window) {
        XSetInputFocus(xserver, window, RevertToPointerRoot, CurrentTime);
        XSync(xserver, False);
        Frames(3);
    }
    ::Window OtherWindow() {
        const ::Window other =
            XCreateSimpleWindow(xserver, DefaultRootWindow(xserver), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(xserver, other);
        XSync(xserver, False);
        return other;
    }
    static GameState State() { return game::GameManager::_instance->gameState(); }

    testing_support::TempFolder folder;
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<app::WindowRunner> runner;
    Display* xserver = nullptr;
};

TEST_F(WindowPlay, AClickRightAfterTheCursorJumpsOntoPlayStartsTheRun) {
    ASSERT_EQ(State(), GameState::menu);
    JumpAndClick("PlayButton");
    EXPECT_EQ(State(), GameState::play);
}

// Away means paused: the window losing the focus pauses the run, and it waits for RESUME.
TEST_F(WindowPlay, LosingTheFocusPausesARunUntilResume) {
    FocusOn(GameWindow());
    JumpAndClick("PlayButton");
    ASSERT_EQ(State(), GameState::play);
    FocusOn(OtherWindow());
    EXPECT_EQ(runner->window().presence().focused, false);
    EXPECT_TRUE(session->scene().paused());
    FocusOn(GameWindow());
    Frames(30);
    EXPECT_TRUE(session->scene().paused()) << "back at the window, the run still waits";
    JumpAndClick("ResumeButton");
    EXPECT_FALSE(session->scene().paused());
    EXPECT_EQ(State(), GameState::play);
}

}  // namespace
