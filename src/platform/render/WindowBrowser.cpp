#include "platform/render/Window.hpp"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/input/Pointer.hpp"
#include "platform/widgets/Canvas.hpp"

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";
// Where a cancelled touch is lifted: off the canvas, so it taps no button.
constexpr double kNowhere = -1e6;

// The typeof test lets this return false instead of throwing where no document exists, such as
// under Node.
bool HasPageCanvas() {
    return EM_ASM_INT(
               { return typeof document != 'undefined' && !!document.querySelector(UTF8ToString($0)); },
               kCanvas) != 0;
}

}  // namespace

struct Window::Handle {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    long touch = -1;  // the finger that is the pointer; -1 when none is down
    double cssWidth = 1, cssHeight = 1;
    double scale = 1;  // share of the screen's pixels the canvas holds
    ~Handle() {
        emscripten_html5_remove_all_event_listeners();
        if (context > 0) emscripten_webgl_destroy_context(context);
    }
};

// The requested size is ignored because the page decides how large the canvas is.
Result<std::unique_ptr<Window>> Window::Open(int, int) {
    if (!HasPageCanvas())
        return Status::Error("no window can be opened: no page canvas (not running in a browser)");
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // An opaque canvas keeps the page behind from showing through where a frame writes alpha below
    // 1.
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    auto handle = std::make_unique<Handle>();
    handle->context = emscripten_webgl_create_context(kCanvas, &attributes);
    // Emscripten reports failure as zero or a negative code, hence the same test for a positive
    // value in the destructor.
    if (handle->context <= 0) return Status::Error("the browser gives no WebGL2 context");
    emscripten_webgl_make_context_current(handle->context);
    std::unique_ptr<Window> window(new Window(std::move(handle)));
    window->PollEvents();  // sizes the canvas before the first frame
    return window;
}

Window::Window(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {
    // Returning true keeps the page from scrolling, zooming and making mouse events of touches.
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE,
                                      [](int, const EmscriptenMouseEvent* e, void* self) -> EM_BOOL {
                                          auto* w = static_cast<Window*>(self);
                                          if (e->button != 0) return EM_FALSE;
                                          w->OnCursor(e->clientX, e->clientY);
                                          if (w->handle_->touch < 0) w->PressAt(true, e->clientX, e->clientY);
                                          return EM_TRUE;
                                      });
    // Releases are heard on the whole page: the mouse may leave the canvas while held.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    [](int, const EmscriptenMouseEvent* e, void* self) -> EM_BOOL {
                                        auto* w = static_cast<Window*>(self);
                                        if (e->button != 0) return EM_FALSE;
                                        w->OnCursor(e->clientX, e->clientY);
                                        if (w->handle_->touch < 0) w->PressAt(false, e->clientX, e->clientY);
                                        return EM_FALSE;
                                    });
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                      [](int, const EmscriptenMouseEvent* e, void* self) -> EM_BOOL {
                                          static_cast<Window*>(self)->OnCursor(e->clientX, e->clientY);
                                          return EM_FALSE;
                                      });
    const em_touch_callback_func onTouch = [](int type, const EmscriptenTouchEvent* e,
                                              void* self) -> EM_BOOL {
        auto* w = static_cast<Window*>(self);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            w->OnTouch(type, t.identifier, t.clientX, t.clientY);
        }
        return EM_TRUE;
    };
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    const em_key_callback_func onKey = [](int type, const EmscriptenKeyboardEvent* e, void* self) -> EM_BOOL {
        return static_cast<Window*>(self)->OnKeyCode(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->shiftKey,
                                                     e->repeat);
    };
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
}

Window::~Window() = default;

void Window::SetRenderScale(float scale) {
    handle_->scale = std::clamp(static_cast<double>(scale), 0.5, 1.0);
}

// The canvas fills the page; its pixels follow the page's size, the device pixel ratio and the
// render scale, so a rotation, a resize or a new scale is picked up by the next frame.
void Window::PollEvents() {
    PollGamepads();
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    if (cssWidth < 1 || cssHeight < 1) return;
    handle_->cssWidth = cssWidth;
    handle_->cssHeight = cssHeight;
    const double ratio = emscripten_get_device_pixel_ratio() * handle_->scale;
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    int current = 0, currentHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &current, &currentHeight);
    if (current != width || currentHeight != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
}

bool Window::shouldClose() const { return false; }  // a page is closed by the browser, not by us
void Window::RequestClose() {}

glm::ivec2 Window::cursorSpace() const {
    return {static_cast<int>(std::lround(handle_->cssWidth)),
            static_cast<int>(std::lround(handle_->cssHeight))};
}

void Window::OnCursor(double x, double y) {
    if (pointer_) pointer_->QueueMove(ToCanvas(x, y));
}

// The first finger down is the pointer until it lifts; other fingers are ignored. Each press and
// release acts at the finger's own point.
void Window::OnTouch(int type, long id, double x, double y) {
    if (!pointer_) return;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (handle_->touch >= 0 || mouseDown_) return;
        handle_->touch = id;
        OnCursor(x, y);
        PressAt(true, x, y);
        return;
    }
    if (id != handle_->touch) return;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) x = y = kNowhere;
    OnCursor(x, y);
    if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        PressAt(false, x, y);
        handle_->touch = -1;
    }
}

void Window::SetShown(bool shown) {
    if (!shown) handle_->touch = -1;  // its end may never come: LetGo lifts it
    ChangePresence({shown, shown});
}

// The browser's Gamepad API: pads in the "standard" layout only (another layout's buttons mean
// other things).
void Window::PollGamepads() {
    GamepadState merged;
    if (presence_.seen && emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
        const int count = emscripten_get_num_gamepads();
        for (int i = 0; i < count; ++i) {
            EmscriptenGamepadEvent pad;
            if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
                continue;
            if (std::strcmp(pad.mapping, "standard") != 0) continue;
            const auto button = [&pad](int index) {
                return index < pad.numButtons && pad.digitalButton[index];
            };
            const auto axis = [&pad](int index) {
                return index < pad.numAxes ? static_cast<float>(pad.axis[index]) : 0.0f;
            };
            GamepadState one;
            one.a = button(0);
            one.b = button(1);
            one.start = button(9);
            one.up = button(12);
            one.down = button(13);
            one.left = button(14);
            one.right = button(15);
            one.stick = {axis(0), axis(1)};
            merged.Merge(one);
        }
    }
    padInputs_.clear();
    gamepads_.Sample(merged, emscripten_get_now() / 1000.0, padInputs_);
    for (const MenuInput input : padInputs_) Dispatch(input);
}

bool Window::OnKeyCode(const char* code, bool down, bool shift, bool repeat) {
    const auto is = [code](const char* name) { return std::strcmp(code, name) == 0; };
    // The focus: Tab and the arrows are the game's, not the page's (the page's focus follows the
    // game's), and move again while held.
    const bool moves = is("ArrowUp") || is("ArrowDown") || is("ArrowLeft") || is("ArrowRight") || is("Tab");
    if (moves) {
        if (down && onMenu_) {
            onMenu_(is("ArrowUp")      ? MenuInput::up
                    : is("ArrowDown")  ? MenuInput::down
                    : is("ArrowLeft")  ? MenuInput::left
                    : is("ArrowRight") ? MenuInput::right
                    : shift            ? MenuInput::previous
                                       : MenuInput::next);
        }
        return true;
    }
    if (is("Enter") || is("NumpadEnter")) {
        if (down && !repeat && onMenu_) onMenu_(MenuInput::press);
        return true;  // not the page's button twin as well
    }
    if (repeat) return is("Space");
    if (std::strcmp(code, "Space") == 0) {
        if (!pointer_) return true;
        if (down && !spaceDown_) pointer_->QueueHold();
        if (!down && spaceDown_) pointer_->QueueLift();
        spaceDown_ = down;
        return true;  // no page scrolling
    }
    if (!down) return false;
    if (std::strcmp(code, "Escape") == 0 && onBack_)
        onBack_();
    else if (std::strcmp(code, "KeyP") == 0 && onPause_)
        onPause_();
    else if (std::strcmp(code, "KeyN") == 0 && onStep_)
        onStep_();
    else
        return false;
    return true;
}

void Window::ToggleFullscreen() {
    // Asks the document instead of fullscreen_, because the browser's own Escape can leave
    // fullscreen without passing through here. The method was taken off its element, so call hands
    // the element back as this. Browsers grant the request only in response to a user action.
    fullscreen_ = EM_ASM_INT({
        if (document.fullscreenElement) {
            document.exitFullscreen();
            return 0;
        }
        const request = document.documentElement.requestFullscreen;
        if (request) request.call(document.documentElement).catch(function(){});
        return 1;
    });
}

void Window::MakeCurrent() {
    if (emscripten_webgl_get_current_context() != handle_->context)
        emscripten_webgl_make_context_current(handle_->context);
}

int Window::width() const {
    int w = 0, h = 0;
    // The drawing buffer's size in device pixels, as PollEvents last set it.
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return h;
}

void Window::Present() {}  // the browser shows the canvas when the frame's callback returns

}  // namespace platform

#endif
