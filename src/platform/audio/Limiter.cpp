#include "platform/audio/Limiter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr std::size_t kBlock = 256;  // frames handed on at a time

}  // namespace

Limiter::Limiter(AudioSink& next, Settings settings)
    : next_(next),
      ceiling_(settings.ceiling),
      release_(1 -
               std::exp(-1 / (std::max(settings.releaseSeconds, 1e-4f) * static_cast<float>(settings.rate)))),
      delay_(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(
                                          settings.lookAheadSeconds * static_cast<float>(settings.rate))))),
      held_(2 * delay_, 0.0f),
      wantValue_(delay_ + 1, 1.0f),
      wantIndex_(delay_ + 1, 0),
      eased_(delay_ + 1, 1.0f),
      easedSum_(static_cast<double>(delay_ + 1)),
      perWindow_(1.0 / static_cast<double>(delay_ + 1)),
      out_(2 * kBlock, 0.0f) {}

void Limiter::Frame(float left, float right, float* out) {
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float want = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // The least wanted gain over the last look-ahead and this frame: values that a newer, lower
    // one outranks leave from the back; the front leaves once it is older than the window. The
    // rings wrap by a compare, not a division: this runs for every frame of every loop made.
    const std::size_t size = wantValue_.size();
    const auto wrap = [size](std::size_t i) { return i >= size ? i - size : i; };
    while (wantCount_ > 0 && wantValue_[wrap(wantHead_ + wantCount_ - 1)] >= want) --wantCount_;
    wantValue_[wrap(wantHead_ + wantCount_)] = want;
    wantIndex_[wrap(wantHead_ + wantCount_)] = frame_;
    ++wantCount_;
    while (frame_ - wantIndex_[wantHead_] > delay_) {
        wantHead_ = wrap(wantHead_ + 1);
        --wantCount_;
    }
    const float least = wantValue_[wantHead_];
    // Down at once, back up slowly; then averaged over the window, so the fall is a ramp that
    // is complete by the time the peak comes out.
    recovering_ = std::min(least, recovering_ + (1 - recovering_) * release_);
    easedSum_ += static_cast<double>(recovering_) - static_cast<double>(eased_[easedAt_]);
    eased_[easedAt_] = recovering_;
    if (++easedAt_ == eased_.size()) {  // summed afresh once a window, so rounding never builds up
        easedAt_ = 0;
        easedSum_ = 0;
        for (float e : eased_) easedSum_ += static_cast<double>(e);
    }
    const auto average = static_cast<float>(easedSum_ * perWindow_);
    // Every gain in the window is 1 when nothing was loud: pass the frames as they are.
    gain_ = recovering_ >= 1 && average > 0.99999f ? 1.0f : std::min(average, 1.0f);
    deepest_ = std::min(deepest_, gain_);
    out[0] = held_[2 * heldAt_] * gain_;
    out[1] = held_[2 * heldAt_ + 1] * gain_;
    held_[2 * heldAt_] = left;
    held_[2 * heldAt_ + 1] = right;
    if (++heldAt_ == delay_) heldAt_ = 0;
    ++frame_;
}

void Limiter::Push(float left, float right, std::size_t& count) {
    // The first look-ahead of output is the silence held at the start: it is not handed on.
    const bool primed = frame_ >= delay_;
    Frame(left, right, &out_[2 * count]);
    if (primed && ++count == kBlock) {
        next_.Write(out_.data(), count);
        count = 0;
    }
}

void Limiter::Write(const float* interleaved, std::size_t frames) {
    if (finished_) return;
    std::size_t count = 0;
    for (std::size_t i = 0; i < frames; ++i) Push(interleaved[2 * i], interleaved[2 * i + 1], count);
    if (count > 0) next_.Write(out_.data(), count);
}

void Limiter::Finish() {
    if (finished_) return;
    finished_ = true;
    std::size_t count = 0;
    for (std::size_t i = 0; i < delay_; ++i) Push(0, 0, count);
    if (count > 0) next_.Write(out_.data(), count);
}

}  // namespace platform
