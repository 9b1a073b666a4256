#pragma once

namespace game {

// The coins the player holds, as the preference store keeps them: the one place that reads or
// writes them. Stateless.
class Purse {
public:
    static float Coins();  // 0 when none are stored
    static void Store(float coins);
};

}  // namespace game
