#pragma once
#include <cstdint>

namespace game {

// The coin gift's times: whole UTC seconds as the 32-bit key "CoinRewardTime" holds them. Past
// 2038 the seconds wrap around the 32 bits rather than stop at the largest value (which would
// make every moment the same and every press a gift), and two times are compared by their
// difference, which the wrap keeps exact while they are less than 68 years apart. Stateless.
class GiftClock {
public:
    // The UTC clock, toward zero, wrapped to 32 bits.
    static std::int32_t Now();
    static std::int32_t Later(std::int32_t t, std::int32_t seconds);
    // Seconds from now until t; 0 or less once t has come. 0 is the time of no gift yet (an
    // absent key reads so) and is always due.
    static std::int64_t Until(std::int32_t t);

    // The stored due time of the next gift (0 when none is stored).
    static std::int32_t StoredDue();
    static void StoreDue(std::int32_t t);
};

}  // namespace game
