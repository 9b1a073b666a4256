#pragma once
#include <charconv>
#include <string>

namespace game {

// A coin amount in the general decimal form: the shortest text that reads back as the same
// float, so a whole number has no decimal point (50 -> "50", 12.5 -> "12.5").
inline std::string CoinText(float amount) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
    return std::string(buffer, result.ptr);
}

}  // namespace game
