#include <gtest/gtest.h>

#include "platform/core/Clock.hpp"
#include "shop/GiftClock.hpp"

namespace {

using game::GiftClock;

// The wait until a due time 500 s ahead reads 500 at any clock, the 32-bit end and the
// wrap past it included; 0 (no gift yet) is always due, and so is a time long past.
TEST(GiftClock, TheWaitIsRightAtAnyClock) {
    const std::int64_t clocks[] = {1766400000, 2147483000, 2147483647, 2147483648,
                                   2200000000, 4294967295, 4294967296, 253402300799};
    for (const std::int64_t now : clocks) {
        SCOPED_TRACE(now);
        platform::Clock::Set(now);
        EXPECT_EQ(GiftClock::Until(GiftClock::Later(GiftClock::Now(), 500)), 500);
        EXPECT_EQ(GiftClock::Until(GiftClock::Later(GiftClock::Now(), -60)), -60);
        EXPECT_EQ(GiftClock::Until(GiftClock::Now()), 0);
        EXPECT_LE(GiftClock::Until(0), 0);
    }
    platform::Clock::Set(2200000000);
    EXPECT_LT(GiftClock::Until(1766400500), 0) << "a time stored before 2038 is long past";
    platform::Clock::UseSystemClock();
}

}  // namespace
