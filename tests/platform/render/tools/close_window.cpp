// close_window TITLE SECONDS: waits for a window of that title to appear, waits SECONDS more,
// then closes it as a window manager's close button would. Exit 0 when it was closed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "X11Close.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: close_window TITLE SECONDS\n");
        return 2;
    }
    const std::string title = argv[1];
    const double seconds = std::atof(argv[2]);
    using namespace std::chrono;
    const auto giveUp = steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        Display* display = XOpenDisplay(nullptr);
        if (!display) {
            std::fprintf(stderr, "close_window: no X display\n");
            return 1;
        }
        const bool present = x11_close::FindByTitle(display, DefaultRootWindow(display), title) != 0;
        XCloseDisplay(display);
        if (present) break;
        if (steady_clock::now() > giveUp) {
            std::fprintf(stderr, "close_window: no window titled %s appeared\n", title.c_str());
            return 1;
        }
        std::this_thread::sleep_for(milliseconds(50));
    }
    std::this_thread::sleep_for(duration<double>(seconds));
    if (!x11_close::RequestClose(title)) {
        std::fprintf(stderr, "close_window: the window went before it was closed\n");
        return 1;
    }
    return 0;
}
