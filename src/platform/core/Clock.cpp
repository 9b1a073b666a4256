/*
 * Gives the time from the system clock until Set stores a base, after which readings move with
 * game time.
 */
#include "platform/core/Clock.hpp"

#include <chrono>
#include <cmath>

#include "platform/core/Time.hpp"

namespace platform {

double Clock::NowUnix() {
    if (base_) return *base_ + (Time::time() - gameTimeAtSet_);
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Floor rounds down for times before 1970 too: -0.5 becomes -1, where the cast alone would give 0.
std::int64_t Clock::NowUnixSeconds() { return static_cast<std::int64_t>(std::floor(NowUnix())); }

void Clock::Set(std::int64_t unixSeconds) {
    base_ = static_cast<double>(unixSeconds);
    gameTimeAtSet_ = Time::time();
}

void Clock::UseSystemClock() { base_.reset(); }

}  // namespace platform
