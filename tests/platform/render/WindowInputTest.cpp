/*
 * Sends synthetic X key and button events to a real window and checks what reaches the pointer,
 * the back, menu and pause handlers, and a button in the scene. SetUp opens a window for each test
 * and attaches the scene's pointer to it. The tests then send events over a separate X connection,
 * finding the window by its title, and call Frames, which polls the window and ticks the scene.
 * Expectations therefore come after Frames, since an event that was sent has no effect until it is
 * polled.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "tools/X11Close.hpp"

namespace {

// Keys and mouse buttons as the X server delivers them, into the pointer and the handlers.
// Runs under Xvfb through CTest (render_window_under_xvfb); skipped where there is no display.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display (the CTest entry runs this under Xvfb)";
        auto opened = platform::Window::Open(270, 480);
        ASSERT_TRUE(opened) << opened.message();
        window = std::move(opened).value();
        pointer = &platform::Pointer::Of(scene);
        window->SetPointer(pointer);
        Frames(3);  // mapped and shown
    }
    // GoogleTest calls TearDown even when SetUp skipped or failed, so window may still be null
    // here.
    void TearDown() override {
        if (window) window->SetPointer(nullptr);
    }
    // Lets the X server deliver, then runs frames so the queued input reaches the pointer.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The events travel through the X server from another connection, so they need real
            // time to arrive. Frames(3) waits at least 60 ms while the scene advances only 3/60 =
            // 0.05 s.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            window->PollEvents();
            scene.Tick(1.0f / 60.0f);
        }
    }

    // Members are destroyed in reverse order, so the window goes before the scene whose pointer it
    // was given.
    platform::Scene scene;
    std::unique_ptr<platform::Window> window;
    platform::Pointer* pointer = nullptr;
};

TEST_F(WindowInputTest, SpaceBarHoldsThePointer) {
    ASSERT_TRUE(x11_close::SendKey("Jaywalk", XK_space, true));
    Frames(3);
    EXPECT_TRUE(pointer->held());
    ASSERT_TRUE(x11_close::SendKey("Jaywalk", XK_space, false));
    Frames(3);
    EXPECT_FALSE(pointer->held());
}

TEST_F(WindowInputTest, EscapeGoesBack) {
    int backs = 0;
    window->SetBackHandler([&] { ++backs; });
    ASSERT_TRUE(x11_close::SendKey("Jaywalk", XK_Escape, true));
    x11_close::SendKey("Jaywalk", XK_Escape, false);
    Frames(3);
    EXPECT_EQ(backs, 1);
}

TEST_F(WindowInputTest, ArrowsTabAndEnterGoToTheFocus) {
    std::vector<platform::MenuInput> got;
    window->SetMenuHandler([&](platform::MenuInput input) { got.push_back(input); });
    using platform::MenuInput;
    // Shift+Tab differs from Tab only in its modifier state, so each entry carries both values.
    const struct {
        unsigned long key;
        unsigned int state;
    } keys[] = {{XK_Up, 0},  {XK_Down, 0},        {XK_Left, 0},   {XK_Right, 0},
                {XK_Tab, 0}, {XK_Tab, ShiftMask}, {XK_Return, 0}, {XK_KP_Enter, 0}};
    for (const auto& k : keys) {
        ASSERT_TRUE(x11_close::SendKey("Jaywalk", k.key, true, k.state));
        x11_close::SendKey("Jaywalk", k.key, false, k.state);
    }
    Frames(3);
    // Eight key presses give exactly eight inputs, so the releases add none. Return and the
    // keypad's Enter both arrive as press.
    EXPECT_EQ(got, (std::vector<MenuInput>{MenuInput::up, MenuInput::down, MenuInput::left, MenuInput::right,
                                           MenuInput::next, MenuInput::previous, MenuInput::press,
                                           MenuInput::press}));
    EXPECT_FALSE(pointer->held()) << "Enter presses the focus, it does not walk";
}

TEST_F(WindowInputTest, PAndNPauseAndStep) {
    int pauses = 0, steps = 0;
    window->SetPauseHandlers([&] { ++pauses; }, [&] { ++steps; });
    for (unsigned long key : {XK_p, XK_n, XK_n}) {
        ASSERT_TRUE(x11_close::SendKey("Jaywalk", key, true));
        x11_close::SendKey("Jaywalk", key, false);
    }
    Frames(3);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(steps, 2);
}

TEST_F(WindowInputTest, MouseButtonPressesTheButtonUnderItAndClicksOnRelease) {
    // On a 1080 by 1920 canvas, 0.5 x 1080 = 540 and 0.25 x 1920 = 480, which is the canvas point
    // clicked below.
    platform::GameObject& play = scene.CreateObject("PlayButton");
    play.AddComponent<platform::RectTransform>(glm::vec2(0.5f, 0.25f), glm::vec2(0.5f), glm::vec2(0),
                                               glm::vec2(600, 300));
    play.AddComponent<platform::Image>();
    int clicks = 0;
    auto& button = play.AddComponent<platform::Button>();
    button.AddSceneHandler([&] { ++clicks; });
    const glm::ivec2 at(platform::Canvas::ToScreen({540, 480}, {270, 480}));

    ASSERT_TRUE(x11_close::SendLeftButton("Jaywalk", at.x, at.y, true));
    Frames(3);
    EXPECT_FALSE(pointer->held()) << "a press on a button holds nothing else";
    EXPECT_TRUE(button.pressed());
    // The press alone must not click; the count rises only once the release has been polled.
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(x11_close::SendLeftButton("Jaywalk", at.x, at.y, false));
    Frames(3);
    EXPECT_FALSE(pointer->held());
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, FullscreenTogglesAndComesBackToItsSize) {
    window->ToggleFullscreen();
    // The size change goes through the X server too, so it gets five frames, at least 100 ms,
    // before the size is read.
    Frames(5);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(window->width(), 1280) << "the whole Xvfb screen";
    window->ToggleFullscreen();
    Frames(5);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(window->width(), 270);
    EXPECT_EQ(window->height(), 480);
}

}  // namespace
