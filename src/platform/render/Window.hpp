#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/input/GamepadReader.hpp"
#include "platform/input/MenuInput.hpp"
#include "platform/render/RenderTarget.hpp"

namespace platform {

class Pointer;

// The game's window (GLFW): title "Jaywalk", resizable, vsync on, OpenGL 3.3 core. F11 toggles
// fullscreen; Esc calls the back handler (the game decides what back means); P and N call the
// pause and step handlers (debug aids: freeze the game, advance one frame). The arrows, Tab,
// Shift+Tab and Enter, and a gamepad's d-pad, stick and A, go to the menu handler (the focus);
// the gamepad's B is Back and its Start pauses. The left mouse
// button (and a touch screen, which the system reports as the mouse) presses and releases the
// pointer where the cursor is at that event, on the canvas; the space bar holds it without
// touching a widget. Losing the focus or being iconified tells the presence handler, and lets go
// of whatever was held (its release may never come). Owns the GL context; a Renderer made for it
// must be destroyed first. One window per process.
// In the browser build it is the page's canvas with a WebGL2 context instead: it fills the page
// at the device pixel ratio, the first finger down is the pointer and other fingers are ignored,
// the page says when it is hidden (SetShown), and it never closes itself.
class Window final : public RenderTarget {
public:
    // The window, or why none can be opened (no display, no GL 3.3).
    static Result<std::unique_ptr<Window>> Open(int width, int height);
    ~Window() override;

    // Events since the last call go to the pointer (queued for the scene's input phase) and
    // to the handlers.
    void PollEvents();
    bool shouldClose() const;
    // As the window's close button does.
    void RequestClose();

    // The pointer that mouse, touch and space bar feed; null stops feeding. Not owned.
    void SetPointer(Pointer* pointer) { pointer_ = pointer; }
    void SetBackHandler(std::function<void()> handler) { onBack_ = std::move(handler); }
    void SetPauseHandlers(std::function<void()> togglePause, std::function<void()> step) {
        onPause_ = std::move(togglePause);
        onStep_ = std::move(step);
    }
    // The share of the screen's pixels along each side that frames are drawn at (from 0.5 to 1),
    // for a GPU that cannot keep up. The window draws the 3D view at it and stretches it, the
    // widgets at every pixel; the page gives its canvas that share of the screen's pixels and
    // the browser stretches it. Touches and the cursor map to the canvas as they always do.
    void SetRenderScale(float scale);
    // Keys and gamepad controls that move or press the focus (not Back and pause: those go to
    // their own handlers), as they come.
    void SetMenuHandler(std::function<void(MenuInput)> handler) { onMenu_ = std::move(handler); }
    // Whether the player is with the game: the window has the focus, and can be seen (not
    // iconified; in the browser, the page not hidden).
    struct Presence {
        bool focused = true;
        bool seen = true;
        bool operator==(const Presence&) const = default;
    };
    // Called on every change of presence, between frames.
    void SetPresenceHandler(std::function<void(Presence)> handler) { onPresence_ = std::move(handler); }
    Presence presence() const { return presence_; }
    // The browser's page is shown or hidden (its visibility, its page-hide and page-show events).
    void SetShown(bool shown);

    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // The size of the space that cursor and touch positions come in, origin top-left: window
    // units on the desktop, CSS pixels of the page in the browser.
    glm::ivec2 cursorSpace() const;

    void MakeCurrent() override;
    int width() const override;   // framebuffer pixels
    int height() const override;  // framebuffer pixels
    unsigned framebuffer() const override { return 0; }
    void Present() override;  // swaps buffers

private:
    struct Handle;
    explicit Window(std::unique_ptr<Handle> handle);
    void OnMouseButton(int button, int action);
    void OnCursor(double x, double y);
    void OnKey(int key, int action, bool shift);
    // The browser build's events: a touch (its type, finger and page position) and a key by
    // its code ("Space"); true when the page should not act on the key itself.
    void OnTouch(int type, long id, double x, double y);
    bool OnKeyCode(const char* code, bool down, bool shift, bool repeat);
    // Reads the gamepads (the window's own API) and hands on what they ask.
    void PollGamepads();
    void Dispatch(MenuInput input);
    // The pointer pressed or released at a point of the cursor space (the event's own point).
    void PressAt(bool down, double x, double y);
    void ChangePresence(Presence presence);
    // Lifts what is held, off every widget: a release that may never come must not hold on.
    void LetGo();
    // Cursor space coordinates (y down) to canvas units.
    glm::vec2 ToCanvas(double x, double y) const;

    std::unique_ptr<Handle> handle_;
    Pointer* pointer_ = nullptr;
    std::function<void()> onBack_;
    std::function<void()> onPause_;
    std::function<void()> onStep_;
    std::function<void(Presence)> onPresence_;
    std::function<void(MenuInput)> onMenu_;
    GamepadReader gamepads_;
    std::vector<MenuInput> padInputs_;
    Presence presence_;
    bool mouseDown_ = false;
    bool spaceDown_ = false;
    bool fullscreen_ = false;
    int restoreX_ = 0, restoreY_ = 0, restoreWidth_ = 0, restoreHeight_ = 0;
};

}  // namespace platform
