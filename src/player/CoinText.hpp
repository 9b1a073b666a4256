#pragma once
#include <string>

#include "platform/core/CharConv.hpp"

namespace game {

// A coin amount in the general decimal form: the shortest text that reads back as the same
// float, so a whole number has no decimal point (50 -> "50", 12.5 -> "12.5").
inline std::string CoinText(float amount) { return platform::ShortestText(amount); }

}  // namespace game
