#include "platform/core/Time.hpp"

namespace platform {

void Time::Reset() {
    time_ = 0;
    deltaTime_ = 0;
    frameCount_ = 0;
}

void Time::Advance(float dt) {
    time_ += dt;
    deltaTime_ = dt;
    ++frameCount_;
}

}  // namespace platform
