#pragma once
#include <cstdint>
#include <limits>

namespace game {

// The level after `level`. The largest level is its own next, so a saved level or a label never
// wraps to a negative number.
inline std::int32_t NextLevel(std::int32_t level) {
    return level < std::numeric_limits<std::int32_t>::max() ? level + 1 : level;
}

}  // namespace game
