/*
 * Splits each frame into consecutive laps. BeginFrame clears the laps and sets the mark, each Mark
 * charges the ticks since the previous mark to the phase it names, and EndFrame publishes the laps
 * and adds them to the totals. Time after the last Mark is therefore charged to no phase. Values
 * stay raw ticks until Ms converts them.
 */
#include "platform/core/FrameProfile.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace platform {

const char* FrameProfile::Name(FramePhase phase) {
    switch (phase) {
        case FramePhase::Start:
            return "start";
        case FramePhase::FixedUpdate:
            return "fixedUpdate";
        case FramePhase::Physics:
            return "physics";
        case FramePhase::Input:
            return "input";
        case FramePhase::Update:
            return "update";
        case FramePhase::Routines:
            return "routines";
        case FramePhase::Render:
            return "render";
        case FramePhase::EndOfFrame:
            return "endOfFrame";
        case FramePhase::Destruction:
            return "destruction";
        case FramePhase::Count:
            break;
    }
    return "?";
}

std::uint64_t FrameProfile::Now() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
#endif
}

double FrameProfile::Ms(std::uint64_t ticks) const {
#if defined(__x86_64__) || defined(__i386__)
    const std::uint64_t span = Now() - originTicks_;
    // Before the first BeginFrame the ticks are 0, so the unset origin is never used.
    if (ticks == 0 || span == 0) return 0.0;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - originTime_).count();
    // With 3,000,000 ticks counted over 1 ms since the origin, 1,500 ticks give 0.0005 ms.
    return static_cast<double>(ticks) * ms / static_cast<double>(span);
#else
    return static_cast<double>(ticks) * 1e-6;  // nanoseconds
#endif
}

double FrameProfile::lastFrameMs() const {
    std::uint64_t sum = 0;
    for (std::uint64_t ticks : last_) sum += ticks;
    return Ms(sum);
}

void FrameProfile::BeginFrame() {
    current_.fill(0);
    mark_ = Now();
    if (frames_ == 0 && originTicks_ == 0) {
        originTicks_ = mark_;
        originTime_ = Clock::now();
    }
}

void FrameProfile::Mark(FramePhase phase) {
    const std::uint64_t now = Now();
    // Adds rather than assigns, so a phase marked several times in one frame keeps its sum.
    current_[Index(phase)] += now - mark_;
    mark_ = now;
}

void FrameProfile::EndFrame() {
    // Copied only here, so a reader in mid-frame still sees the last finished frame.
    last_ = current_;
    for (int i = 0; i < kPhases; ++i) total_[i] += current_[i];
    ++frames_;
}

}  // namespace platform
