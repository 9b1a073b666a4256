#pragma once
#include <memory>
#include <string>

#include "app/RunSummary.hpp"
#include "platform/core/Result.hpp"
#include "platform/render/RenderScale.hpp"
#include "platform/render/Window.hpp"

namespace platform {
class Renderer;
}  // namespace platform

namespace app {

class GameSession;
class BackAction;

// Plays a started session in a window: real time between frames, the scene drawn at its render
// step at the resolution the device keeps up with (see RenderScale), the pointer fed from mouse,
// touch and space bar, the focus from the keys and a gamepad (FocusInput), Esc and the gamepad's
// B as back, its Start as the pause key, P to pause a run (as its pause button does) and to
// resume it, N to step one frame while paused. A window that loses the focus or is iconified, or
// a hidden page, pauses a run; what cannot be seen is not heard either. Runs until the window is
// closed, the script quits or back quits from the menu. Owns the window and its renderer; the
// session (and its scene) must outlive it.
class WindowRunner {
public:
    // The runner, or why no window can be opened (no display, no GL 3.3).
    static platform::Result<std::unique_ptr<WindowRunner>> Open(GameSession& session);
    ~WindowRunner();

    // Frames until the window closes, the script quits or back quits from the menu.
    RunSummary Run();

    // The loop's parts, for a frame loop that someone else drives (the browser): true while the
    // run goes on; one frame after `elapsed` real seconds (events already polled).
    bool running() const;
    void Frame(double elapsed);
    RunSummary summary() const;
    platform::Window& window() { return *window_; }

private:
    WindowRunner(GameSession& session, std::unique_ptr<platform::Window> window);
    void OnPresence(platform::Window::Presence presence);

    GameSession& session_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Renderer> renderer_;
    BackAction* back_ = nullptr;
    platform::RenderScale renderScale_;
    int stepsRequested_ = 0;
    long frames_ = 0;
};

}  // namespace app
