/*
 * Splits a frame's wall time by laps: BeginFrame sets a mark, and Mark charges the time since then
 * to one phase and moves the mark on. EndFrame publishes the laps and adds them to the totals.
 * Readers therefore see the last finished frame while the next is being measured.
 */
#include "platform/core/FrameProfile.hpp"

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

double FrameProfile::lastFrameMs() const {
    double sum = 0;
    for (double ms : last_) sum += ms;
    return sum;
}

void FrameProfile::BeginFrame() {
    current_.fill(0.0);
    mark_ = Clock::now();
}

void FrameProfile::Mark(FramePhase phase) {
    const Clock::time_point now = Clock::now();
    // Adds, because a phase may be marked more than once a frame: laps of 2 ms and 3 ms give 5 ms.
    current_[Index(phase)] += std::chrono::duration<double, std::milli>(now - mark_).count();
    // Reuses the same reading, so no time is lost between two phases.
    mark_ = now;
}

void FrameProfile::EndFrame() {
    last_ = current_;
    for (int i = 0; i < kPhases; ++i) total_[i] += current_[i];
    ++frames_;
}

}  // namespace platform
