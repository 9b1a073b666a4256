#pragma once

namespace app {

// The game as a web page (the browser build's main): the page's arguments are parsed as the
// command line's (a bad one is told on the page and the game starts with the defaults), the
// session starts on the page's data folder (after importing the progress file the page kept
// across a reload for IMPORT), and the browser drives the frames. The page reaches the running
// game through jaywalk_state, jaywalk_buttons, jaywalk_tap and jaywalk_back; tells it the
// screen's safe insets (jaywalk_safe_insets), when it is hidden (jaywalk_page_shown), whether
// the system asks for less motion (jaywalk_reduced_motion), the file the player picked
// (jaywalk_file_picked) and what a screen reader does with the buttons' twins (jaywalk_twin_focus,
// jaywalk_twin_press); after every frame the game hands the page the twins when they changed
// (Module.jaywalkTwins) and what the screen said (Module.jaywalkSay).
class BrowserGame {
public:
    // Returns at once while the game goes on in the browser's frames; non-zero when it cannot
    // start (told on the page).
    static int Main(int argc, char** argv);
};

}  // namespace app
