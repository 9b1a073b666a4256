#pragma once
#include <string>

namespace app {

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    double seconds = 60;       // game seconds to run headless
    float dt = 1.0f / 60.0f;   // seconds per frame
    std::string logFile;
    bool quiet = false;        // no log lines on standard output
};

}  // namespace app
