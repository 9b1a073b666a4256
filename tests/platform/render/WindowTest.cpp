/*
 * Runs a window through its whole life: open, draw a street for 180 frames with the pointer held,
 * then close on a window manager's request. The scene and renderer live in an inner scope so that
 * both are gone before the window they use. Each frame polls events first and ticks the scene
 * second, and the attached RenderSystem draws during the tick.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "StreetFixture.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "tools/X11Close.hpp"

namespace {

// Runs under Xvfb through CTest (render_window_under_xvfb); skipped where there is no display.
TEST(WindowTest, OpensDrawsWhileHeldAndClosesThroughItsCloseButton) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (the CTest entry runs this under Xvfb)";
    auto opened = platform::Window::Open(270, 480);
    ASSERT_TRUE(opened) << opened.message();
    const std::unique_ptr<platform::Window> window = std::move(opened).value();
    EXPECT_EQ(window->width(), 270);
    EXPECT_EQ(window->height(), 480);
    {
        platform::Scene scene;
        render_test::BuildStreet(scene);
        platform::Renderer renderer(*window);
        platform::RenderSystem::Attach(scene, renderer);
        platform::Pointer& pointer = platform::Pointer::Of(scene);
        window->SetPointer(&pointer);
        bool back = false;
        window->SetBackHandler([&] { back = true; });

        // Queued once and not released, so the first tick must apply it and the later ones must
        // keep it.
        pointer.QueueHold();
        int heldFrames = 0;
        for (int frame = 0; frame < 180; ++frame) {  // 3 s at 60 frames a second
            window->PollEvents();
            scene.Tick(1.0f / 60.0f);
            heldFrames += pointer.held();
        }
        EXPECT_EQ(heldFrames, 180);
        EXPECT_EQ(scene.GetSystem<platform::RenderSystem>()->framesRendered(), 180);
        // The street has 27 drawn objects: 24 houses, the sidewalk, the road and the lamp. The low
        // bound leaves room for those out of view.
        EXPECT_GT(renderer.lastFrame().instances, 10);
        EXPECT_FALSE(back);

        ASSERT_FALSE(window->shouldClose());
        ASSERT_TRUE(x11_close::RequestClose("Jaywalk")) << "the window is not on the display";
        // The request travels through the X server, so it is waited for, up to 200 * 10 ms = 2 s.
        for (int i = 0; i < 200 && !window->shouldClose(); ++i) {
            window->PollEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(window->shouldClose());
        // The renderer is declared after the scene and so destroyed first; detaching keeps the
        // scene's system from holding a dead renderer.
        scene.GetSystem<platform::RenderSystem>()->Detach();
        window->SetPointer(nullptr);
    }
}

}  // namespace
