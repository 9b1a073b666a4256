#pragma once
#include <string>

namespace game {

// The advertising service's configuration: the game identifier the service knows this game by,
// and whether it runs in test mode. The scene data sets ADManager's copy; these are the values a
// scene starts from.
struct AdSettings {
    std::string gameId = "jaywalk-rewarded";
    bool testMode = false;
};

}  // namespace game
