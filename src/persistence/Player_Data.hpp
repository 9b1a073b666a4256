#pragma once
#include <cstdint>

namespace game {

// The level record: the level the player is on (the first level is 1). A plain value.
class Player_Data {
public:
    explicit Player_Data(std::int32_t Level) : level(Level) {}

    std::int32_t level;

    bool operator==(const Player_Data&) const = default;
};

}  // namespace game
