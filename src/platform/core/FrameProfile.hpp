#pragma once
#include <array>
#include <chrono>
#include <cstdint>

namespace platform {

// The phases of Scene::Tick, in frame order.
enum class FramePhase : int {
    Start,        // time advances, OnStart
    FixedUpdate,  // OnFixedUpdate, every step
    Physics,      // the systems' steps: the physics world, its notifications
    Input,
    Update,    // OnUpdate
    Routines,  // timed routines resume
    Render,
    EndOfFrame,   // routines waiting for the end of the frame
    Destruction,  // destroyed objects go
    Count
};

// Wall time per phase of the scene's frames: the last frame and the sum over every frame, in
// milliseconds. One read of the processor's time-stamp counter per phase (and two per physics
// step), so it stays on: a frame of the street soak is some 6 µs, and ten system clock reads
// were a twentieth of it. Counter ticks become milliseconds when read, at the rate the counter
// kept against the system clock since the first frame. Owned by its Scene.
class FrameProfile {
public:
    static constexpr int kPhases = static_cast<int>(FramePhase::Count);
    static const char* Name(FramePhase phase);  // "physics", "fixedUpdate", ...

    double lastMs(FramePhase phase) const { return Ms(last_[Index(phase)]); }
    double totalMs(FramePhase phase) const { return Ms(total_[Index(phase)]); }
    double meanMs(FramePhase phase) const {
        return frames_ ? totalMs(phase) / static_cast<double>(frames_) : 0.0;
    }
    double lastFrameMs() const;
    long frames() const { return frames_; }

    // Called by the scene: a frame begins, a phase ends now, the frame ends.
    void BeginFrame();
    void Mark(FramePhase phase);
    void EndFrame();

private:
    using Clock = std::chrono::steady_clock;
    static int Index(FramePhase phase) { return static_cast<int>(phase); }
    static std::uint64_t Now();
    double Ms(std::uint64_t ticks) const;

    std::uint64_t mark_ = 0;
    std::array<std::uint64_t, kPhases> current_{};
    std::array<std::uint64_t, kPhases> last_{};
    std::array<std::uint64_t, kPhases> total_{};
    long frames_ = 0;
    // Where the counter and the system clock stood at the first frame.
    std::uint64_t originTicks_ = 0;
    Clock::time_point originTime_{};
};

}  // namespace platform
