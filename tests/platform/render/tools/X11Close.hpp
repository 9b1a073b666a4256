#pragma once
// Test helpers for windows under Xvfb: close a top-level window the way a window manager's
// close button does (WM_DELETE_WINDOW), and send it keys and mouse buttons as the X server would.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstring>
#include <string>

namespace x11_close {

// Depth-first search for a window whose name is `title`; 0 when none.
inline Window FindByTitle(Display* display, Window root, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, root, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match) return root;
    }
    Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) found = FindByTitle(display, children[i], title);
    if (children) XFree(children);
    return found;
}

// True when a window of that title was found and sent the close request.
inline bool RequestClose(const std::string& title) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const Window target = FindByTitle(display, DefaultRootWindow(display), title);
    if (target) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, target, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return target != 0;
}

// Sends a key press or release (an X keysym such as XK_space) to the window of that title, with
// the modifiers held in `state` (ShiftMask...).
inline bool SendKey(const std::string& title, unsigned long keysym, bool press, unsigned int state = 0) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const Window target = FindByTitle(display, DefaultRootWindow(display), title);
    if (target) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xkey.type = press ? KeyPress : KeyRelease;
        event.xkey.display = display;
        event.xkey.window = target;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.time = CurrentTime;
        event.xkey.same_screen = True;
        event.xkey.state = state;
        event.xkey.keycode = XKeysymToKeycode(display, keysym);
        XSendEvent(display, target, True, press ? KeyPressMask : KeyReleaseMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return target != 0;
}

// Sends a left mouse button press or release at a point of the window (pixels from its top-left).
inline bool SendLeftButton(const std::string& title, int x, int y, bool press) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const Window target = FindByTitle(display, DefaultRootWindow(display), title);
    if (target) {
        XWarpPointer(display, None, target, 0, 0, 0, 0, x, y);
        XSync(display, False);
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xbutton.type = press ? ButtonPress : ButtonRelease;
        event.xbutton.display = display;
        event.xbutton.window = target;
        event.xbutton.root = DefaultRootWindow(display);
        event.xbutton.time = CurrentTime;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.button = Button1;
        event.xbutton.same_screen = True;
        XSendEvent(display, target, True, press ? ButtonPressMask : ButtonReleaseMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return target != 0;
}

}  // namespace x11_close
