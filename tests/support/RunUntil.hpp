#pragma once
#include "platform/core/Time.hpp"

namespace testing_support {

// Calls step (one frame a call) until done holds or `limit` seconds of game time pass; true when
// it held.
template <class Step, class Predicate>
bool RunUntil(Step step, Predicate done, double limit) {
    const double end = platform::Time::time() + limit;
    while (!done()) {
        if (platform::Time::time() >= end) return false;
        step();
    }
    return true;
}

}  // namespace testing_support
