/*
 * Turns the UTC clock into 32-bit second counts, does their sums in 64 bits before wrapping, and
 * keeps one due time in the preferences.
 */
#include "shop/GiftClock.hpp"

#include <cmath>

#include "persistence/PrefKeys.hpp"
#include "platform/core/Clock.hpp"
#include "platform/storage/Prefs.hpp"

namespace game {

namespace {

std::int32_t Wrap(std::int64_t seconds) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds)));
}

}  // namespace

std::int32_t GiftClock::Now() {
    // --now reaches the year 9999 at most: whole seconds fit 64 bits before they wrap.
    return Wrap(static_cast<std::int64_t>(std::trunc(platform::Clock::NowUnix())));
}

std::int32_t GiftClock::Later(std::int32_t t, std::int32_t seconds) {
    return Wrap(std::int64_t{t} + seconds);
}

std::int64_t GiftClock::Until(std::int32_t t) {
    if (t == 0) return 0;
    // The difference survives the wrap: t = -2147483646 with now = 2147483647 gives -4294967293,
    // which wraps to 3 seconds.
    return Wrap(std::int64_t{t} - Now());
}

std::int32_t GiftClock::StoredDue() {
    return platform::Prefs::Current().GetInt(PrefKeys::kCoinRewardTime, 0);
}

void GiftClock::StoreDue(std::int32_t t) { platform::Prefs::Current().SetInt(PrefKeys::kCoinRewardTime, t); }

}  // namespace game
