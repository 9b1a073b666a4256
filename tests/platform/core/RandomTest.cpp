/*
 * Checks the bounds, the evenness and the seeding of platform::Random. Each test seeds the shared
 * generator before it draws, so its numbers do not depend on the tests that ran earlier. The last
 * test also sets the shared clock, and has to hand it back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/Clock.hpp"
#include "platform/core/Random.hpp"

namespace {

using platform::Random;

// The first four raw draws expected after InitState(1).
std::vector<std::uint32_t> kSeedOneRaw() { return {2442144158u, 3238099751u, 3819917871u, 2104621829u}; }

TEST(RandomTest, IntRangesIncludeBothBoundsAndNothingElse) {
    struct Case {
        int min, max;
    };
    // {7, 7} may give a single value, and {9, 2} has its bounds swapped and must still cover 2 to
    // 9.
    const std::vector<Case> cases = {{0, 1}, {5, 19}, {-3, 3}, {7, 7}, {-10, -10}, {2, 7}, {0, 0}, {9, 2}};
    Random::InitState(42);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        const int lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seen.insert(v);
        }
        // The widest range has 15 values, so 2000 draws hit each about 133 times, and the fixed
        // seed makes the outcome repeatable.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(hi - lo + 1)) << "every value, both bounds included";
    }
}

TEST(RandomTest, ExtremeIntRangesStayInBounds) {
    Random::InitState(1);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range does not fit an int, and any result is in bounds, so only the
        // call itself is exercised. The two narrow ranges below have one bound to check, as an int
        // cannot pass the other.
        const int full = Random::Range(INT_MIN, INT_MAX);
        (void)full;
        const int high = Random::Range(INT_MAX - 1, INT_MAX);
        ASSERT_GE(high, INT_MAX - 1);
        const int low = Random::Range(INT_MIN, INT_MIN + 1);
        ASSERT_LE(low, INT_MIN + 1);
    }
}

TEST(RandomTest, SmallRangesAreUniform) {
    // A modulo bias on a range of three would skew these by far more than the tolerance.
    Random::InitState(7);
    int counts[3] = {0, 0, 0};
    constexpr int kDraws = 300000;
    for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, 2)];
    // Each count must lie within 3000 of 100000; chance alone moves it by a few hundred.
    for (int c : counts) EXPECT_NEAR(c, kDraws / 3, kDraws / 100);
}

TEST(RandomTest, FloatRangesIncludeTheirBounds) {
    struct Case {
        float min, max;
    };
    const std::vector<Case> cases = {{0.0f, 1.0f}, {2.0f, 7.0f}, {1.2f, 3.0f}, {-1.0f, 1.0f}, {4.0f, 4.0f}};
    Random::InitState(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        // Starting from the opposite bounds lets the first draw replace both.
        float lo = c.max, hi = c.min;
        for (int i = 0; i < 20000; ++i) {
            const float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // For 2 to 7 the smallest draw must come within about 0.05 of 2. The added 1e-6 keeps a
        // tolerance for {4, 4}, whose width is zero.
        EXPECT_NEAR(lo, c.min, (c.max - c.min) * 0.01f + 1e-6f);
        EXPECT_NEAR(hi, c.max, (c.max - c.min) * 0.01f + 1e-6f);
    }
}

TEST(RandomTest, SameSeedSameSequenceOnEveryBuild) {
    // Pinned values: a change here changes every street of every level.
    Random::InitState(1);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::Range(0, 99));
    Random::InitState(1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::Range(0, 99), first[i]);
    Random::InitState(1);
    std::vector<std::uint32_t> raw;
    for (int i = 0; i < 4; ++i) raw.push_back(Random::NextU32());
    EXPECT_EQ(raw, kSeedOneRaw());
    Random::InitState(2);
    EXPECT_NE(Random::Range(0, 1 << 30), first[0]) << "another seed, another sequence";
}

TEST(RandomTest, TheClockSeedFollowsTheClockAndRepeatsForASetOne) {
    // A second apart, an hour apart, decades apart: each launch clock its own sequence.
    const std::int64_t clocks[] = {1766400000, 1766400001, 1766403600, 2000000000, 4102444800};
    std::set<std::uint32_t> firsts;
    for (const std::int64_t now : clocks) {
        platform::Clock::Set(now);
        Random::InitStateFromClock();
        const std::uint32_t first = Random::NextU32();
        firsts.insert(first);
        // Moves the generator elsewhere first, so the repeat below can only come from the clock
        // seed.
        Random::InitState(99);
        Random::InitStateFromClock();
        EXPECT_EQ(Random::NextU32(), first) << now << ": the same clock, the same draws";
    }
    platform::Clock::UseSystemClock();
    // The set drops duplicates, so its size matches only if all first draws differ.
    EXPECT_EQ(firsts.size(), std::size(clocks));
}

}  // namespace
