#include "platform/render/RenderScale.hpp"

#include <algorithm>

namespace platform {

RenderScale::RenderScale(Settings settings) : settings_(settings), retry_(settings.retry) {}

void RenderScale::Frame(double seconds) {
    if (!(seconds > 0) || seconds > settings_.stall) return;
    spellTime_ += seconds;
    ++spellFrames_;
    sinceChange_ += seconds;
    if (spellTime_ < settings_.spell) return;
    const double mean = spellTime_ / spellFrames_;
    spellTime_ = 0;
    spellFrames_ = 0;
    if (mean > settings_.slowFrame && scale_ > settings_.minimum) {
        // A finer step that the frames could not keep waits longer before its next try.
        if (lastWasFiner_) retry_ = std::min(retry_ * 2, settings_.longestRetry);
        Change(std::max(settings_.minimum, scale_ - settings_.step), false);
    } else if (mean < settings_.fastFrame && scale_ < 1.0f && sinceChange_ >= retry_) {
        Change(std::min(1.0f, scale_ + settings_.step), true);
    } else if (lastWasFiner_ && sinceChange_ >= settings_.longestRetry) {
        retry_ = settings_.retry;  // long enough at a finer step: it holds
        lastWasFiner_ = false;
    }
}

void RenderScale::Change(float to, bool finer) {
    scale_ = to;
    sinceChange_ = 0;
    lastWasFiner_ = finer;
}

}  // namespace platform
