/*
 * Keeps two clocks per frame: the unscaled one takes every step, while game time adds zero when
 * paused.
 */
#include "platform/core/Time.hpp"

namespace platform {

void Time::Reset() {
    time_ = 0;
    deltaTime_ = 0;
    frameCount_ = 0;
    unscaledTime_ = 0;
    unscaledDeltaTime_ = 0;
}

void Time::Advance(float dt, bool paused) {
    unscaledTime_ += dt;
    unscaledDeltaTime_ = dt;
    deltaTime_ = paused ? 0.0f : dt;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace platform
