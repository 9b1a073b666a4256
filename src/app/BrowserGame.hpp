#pragma once

namespace app {

// The game as a web page (the browser build's main): the page's arguments are parsed as the
// command line's (a bad one is told on the page and the game starts with the defaults), the
// session starts on the page's data folder, and the browser drives the frames. The page reaches
// the running game through jaywalk_state, jaywalk_buttons, jaywalk_tap and jaywalk_back, and
// tells it the screen's safe insets (jaywalk_safe_insets) and when it is hidden
// (jaywalk_page_shown).
class BrowserGame {
public:
    // Returns at once while the game goes on in the browser's frames; non-zero when it cannot
    // start (told on the page).
    static int Main(int argc, char** argv);
};

}  // namespace app
