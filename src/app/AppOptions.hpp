#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// How the local rewarded-video service behaves (--ads).
enum class AdMode { ready, none, skip, fail };

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    double seconds = 60;      // game seconds to run headless
    float dt = 1.0f / 60.0f;  // seconds per frame
    std::string dataDir;      // empty: $XDG_DATA_HOME/jaywalk, else ~/.local/share/jaywalk
    std::string script;       // timed input file
    bool autoplay = false;
    int levels = 0;  // with autoplay: levels to play in a row, 0 = no limit
    AdMode ads = AdMode::ready;
    double adSeconds = 3;             // length of a local advert, seconds
    std::optional<std::int64_t> now;  // Unix seconds the UTC clock starts at
    std::string dumpState;            // JSON state file written at exit
    std::string screenshot;           // PNG rendered offscreen at exit
    std::string audioOut;             // headless: the mix as a 44.1 kHz 16-bit stereo WAV file
    int width = 540;                  // window or screenshot size, pixels
    int height = 960;
    std::string logFile;
    bool quiet = false;      // no log lines on standard output
    std::string exportFile;  // instead of playing: the progress into this file
    std::string importFile;  // instead of playing: the progress from this file
};

}  // namespace app
