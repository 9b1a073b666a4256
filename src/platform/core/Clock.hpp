#pragma once
#include <cstdint>
#include <optional>

namespace platform {

// The UTC wall clock as the game sees it. By default it reads the system clock; once Set, it
// starts at the given Unix time and runs with game time, so headless runs are repeatable.
class Clock {
public:
    static std::int64_t NowUnixSeconds();
    static double NowUnix();                    // with fractions of a second
    static void Set(std::int64_t unixSeconds);  // from now on: unixSeconds + game time since this call
    static void UseSystemClock();

private:
    static inline std::optional<double> base_;
    static inline double gameTimeAtSet_ = 0;
};

}  // namespace platform
