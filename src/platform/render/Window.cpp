/*
 * Opens the desktop window through GLFW and turns its events into pointer, menu, presence and
 * debug calls. Open starts the library, creates the window and its context, then hands them to a
 * Window whose constructor registers the callbacks. From then on PollEvents drives the input: GLFW
 * calls back into the On... methods, and the gamepads are read after that. The rest serves the
 * renderer, with sizes in framebuffer pixels, the current context and the buffer swap.
 */
#include "platform/render/Window.hpp"

#include <algorithm>

#ifndef __EMSCRIPTEN__  // the browser build has its own

#include "platform/render/Gl.hpp"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/input/Pointer.hpp"
#include "platform/widgets/Canvas.hpp"

namespace platform {
namespace {

// Holds the latest error only, because GLFW reports through a callback while Open needs the text
// after a call has failed.
std::string lastGlfwError;

void RecordError(int code, const char* text) {
    lastGlfwError = std::string(text ? text : "unknown") + " (GLFW error " + std::to_string(code) + ")";
}

}  // namespace

// Ties the library's lifetime to the window's: the window goes first, then GLFW itself. The
// pointer is still null when creation failed, and then only the library is shut down.
struct Window::Handle {
    GLFWwindow* window = nullptr;
    ~Handle() {
        if (window) glfwDestroyWindow(window);
        glfwTerminate();
    }
};

Result<std::unique_ptr<Window>> Window::Open(int width, int height) {
    // Set before glfwInit, which GLFW allows, so that a failure to start is recorded too.
    glfwSetErrorCallback(RecordError);
    lastGlfwError.clear();
    if (!glfwInit()) {
        return Status::Error("no window can be opened: " +
                             (lastGlfwError.empty() ? std::string("GLFW cannot start") : lastGlfwError));
    }
    // Made as soon as GLFW has started, so that the early return below also terminates it.
    auto handle = std::make_unique<Handle>();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, 4);
    // The desktop entry's name, so that a dock shows the window under the game's own icon.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, JAYWALK_APP_ID);
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "jaywalk");
    handle->window = glfwCreateWindow(width, height, "Jaywalk", nullptr, nullptr);
    if (!handle->window) return Status::Error("no OpenGL 3.3 window can be opened: " + lastGlfwError);
    glfwMakeContextCurrent(handle->window);
    // Applies to the current context, so it has to follow glfwMakeContextCurrent.
    glfwSwapInterval(1);  // vsync
    // The constructor is private, which puts it out of reach of std::make_unique.
    std::unique_ptr<Window> window(new Window(std::move(handle)));
    return window;
}

Window::Window(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {
    GLFWwindow* w = handle_->window;
    // The callbacks are plain C functions and find their Window through this pointer, so the
    // object must stay at one address while the GLFW window lives.
    glfwSetWindowUserPointer(w, this);
    glfwSetMouseButtonCallback(w, [](GLFWwindow* gw, int button, int action, int) {
        static_cast<Window*>(glfwGetWindowUserPointer(gw))->OnMouseButton(button, action);
    });
    glfwSetCursorPosCallback(w, [](GLFWwindow* gw, double x, double y) {
        static_cast<Window*>(glfwGetWindowUserPointer(gw))->OnCursor(x, y);
    });
    glfwSetKeyCallback(w, [](GLFWwindow* gw, int key, int, int action, int mods) {
        static_cast<Window*>(glfwGetWindowUserPointer(gw))->OnKey(key, action, (mods & GLFW_MOD_SHIFT) != 0);
    });
    glfwSetWindowFocusCallback(w, [](GLFWwindow* gw, int focused) {
        auto* self = static_cast<Window*>(glfwGetWindowUserPointer(gw));
        self->ChangePresence({focused == GLFW_TRUE, self->presence_.seen});
    });
    // Iconifying passes on neither focused nor seen. Restoring makes the window seen but does not
    // claim the focus; that waits for the focus callback.
    glfwSetWindowIconifyCallback(w, [](GLFWwindow* gw, int iconified) {
        auto* self = static_cast<Window*>(glfwGetWindowUserPointer(gw));
        self->ChangePresence({self->presence_.focused && iconified != GLFW_TRUE, iconified != GLFW_TRUE});
    });
}

// Defaulted here, where Handle is a complete type, as its unique_ptr needs in order to delete it.
Window::~Window() = default;

void Window::PollEvents() {
    // Runs before the gamepads are read, so that a focus change in this batch comes ahead of the
    // focus check there.
    glfwPollEvents();
    PollGamepads();
}

// Merges all connected gamepads into one state, so the player can use any of them. Joysticks
// without a gamepad mapping, and those that cannot be read, are skipped.
void Window::PollGamepads() {
    GamepadState merged;
    for (int pad = GLFW_JOYSTICK_1; pad <= GLFW_JOYSTICK_LAST; ++pad) {
        GLFWgamepadstate state;
        if (!glfwJoystickIsGamepad(pad) || !glfwGetGamepadState(pad, &state)) continue;
        GamepadState one;
        one.a = state.buttons[GLFW_GAMEPAD_BUTTON_A] == GLFW_PRESS;
        one.b = state.buttons[GLFW_GAMEPAD_BUTTON_B] == GLFW_PRESS;
        one.start = state.buttons[GLFW_GAMEPAD_BUTTON_START] == GLFW_PRESS;
        one.up = state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] == GLFW_PRESS;
        one.down = state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_DOWN] == GLFW_PRESS;
        one.left = state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT] == GLFW_PRESS;
        one.right = state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_RIGHT] == GLFW_PRESS;
        one.stick = {state.axes[GLFW_GAMEPAD_AXIS_LEFT_X], state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]};
        merged.Merge(one);
    }
    // An unfocused window's gamepad is someone else's.
    if (!presence_.focused) merged = GamepadState{};
    padInputs_.clear();
    // Sampled even when the state was emptied for want of focus, so the reader sees the controls
    // as released rather than still held.
    gamepads_.Sample(merged, glfwGetTime(), padInputs_);
    for (const MenuInput input : padInputs_) Dispatch(input);
}
bool Window::shouldClose() const { return glfwWindowShouldClose(handle_->window); }
void Window::RequestClose() { glfwSetWindowShouldClose(handle_->window, GLFW_TRUE); }

glm::ivec2 Window::cursorSpace() const {
    int w = 0, h = 0;
    glfwGetWindowSize(handle_->window, &w, &h);
    return {w, h};
}

void Window::OnMouseButton(int button, int action) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    // The cursor as the window system has it now, at this event: a move reported before the
    // press may not have reached the pointer yet.
    double x = 0, y = 0;
    glfwGetCursorPos(handle_->window, &x, &y);
    PressAt(action == GLFW_PRESS, x, y);
}

void Window::OnCursor(double x, double y) {
    if (pointer_) pointer_->QueueMove(ToCanvas(x, y));
}

// Follows the same rule as iconifying: hiding takes the focus away, showing does not give it back.
void Window::SetShown(bool shown) { ChangePresence({presence_.focused && shown, shown}); }

void Window::OnKey(int key, int action, bool shift) {
    // The focus moves again while its key is held; nothing else repeats.
    const bool moves = key == GLFW_KEY_UP || key == GLFW_KEY_DOWN || key == GLFW_KEY_LEFT ||
                       key == GLFW_KEY_RIGHT || key == GLFW_KEY_TAB;
    // From here on an action is a press or a release, except for the focus keys, which may also
    // repeat.
    if (action == GLFW_REPEAT && !moves) return;
    if (moves && action != GLFW_RELEASE && onMenu_) {
        const MenuInput tab = shift ? MenuInput::previous : MenuInput::next;
        onMenu_(key == GLFW_KEY_UP      ? MenuInput::up
                : key == GLFW_KEY_DOWN  ? MenuInput::down
                : key == GLFW_KEY_LEFT  ? MenuInput::left
                : key == GLFW_KEY_RIGHT ? MenuInput::right
                                        : tab);
    } else if ((key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) && action == GLFW_PRESS && onMenu_) {
        onMenu_(MenuInput::press);
    } else if (key == GLFW_KEY_SPACE && pointer_) {
        // spaceDown_ pairs each hold with one lift: a second press while held queues nothing, and
        // neither does a release with no hold on record.
        if (action == GLFW_PRESS && !spaceDown_) pointer_->QueueHold();
        if (action == GLFW_RELEASE && spaceDown_) pointer_->QueueLift();
        spaceDown_ = action == GLFW_PRESS;
    } else if (key == GLFW_KEY_F11 && action == GLFW_PRESS) {
        ToggleFullscreen();
    } else if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS && onBack_) {
        onBack_();
    } else if (key == GLFW_KEY_P && action == GLFW_PRESS && onPause_) {
        onPause_();
    } else if (key == GLFW_KEY_N && action == GLFW_PRESS && onStep_) {
        onStep_();
    }
}

// Clamped first because SetSceneScale turns a share below a quarter into 1: 0.2 becomes 0.5 here
// instead of full size.
void Window::SetRenderScale(float scale) { SetSceneScale(std::clamp(scale, 0.5f, 1.0f)); }

void Window::ToggleFullscreen() {
    GLFWwindow* w = handle_->window;
    if (!fullscreen_) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        // With no monitor or video mode to go by, the window stays as it is.
        if (!mode) return;
        // The place and size are read before the switch, which overwrites them, and are what the
        // way back restores.
        glfwGetWindowPos(w, &restoreX_, &restoreY_);
        glfwGetWindowSize(w, &restoreWidth_, &restoreHeight_);
        glfwSetWindowMonitor(w, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        fullscreen_ = true;
    } else {
        glfwSetWindowMonitor(w, nullptr, restoreX_, restoreY_, restoreWidth_, restoreHeight_, GLFW_DONT_CARE);
        fullscreen_ = false;
    }
    // Set again after a switch in either direction, so that vsync stays on.
    glfwSwapInterval(1);
}

void Window::MakeCurrent() {
    // Skips the switch when this context is already current, as it usually is with one window.
    if (glfwGetCurrentContext() != handle_->window) glfwMakeContextCurrent(handle_->window);
}

int Window::width() const {
    int w = 0, h = 0;
    // Framebuffer pixels, which can outnumber the window units of cursorSpace on a high-density
    // display; viewports need the pixels.
    glfwGetFramebufferSize(handle_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(handle_->window, &w, &h);
    return h;
}

void Window::Present() { glfwSwapBuffers(handle_->window); }

}  // namespace platform

#endif
