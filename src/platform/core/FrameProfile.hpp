#pragma once
#include <array>
#include <chrono>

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
// milliseconds. One clock read per phase (and two per physics step), so it stays on. Owned by
// its Scene.
class FrameProfile {
public:
    static constexpr int kPhases = static_cast<int>(FramePhase::Count);
    static const char* Name(FramePhase phase);  // "physics", "fixedUpdate", ...

    double lastMs(FramePhase phase) const { return last_[Index(phase)]; }
    double totalMs(FramePhase phase) const { return total_[Index(phase)]; }
    double meanMs(FramePhase phase) const { return frames_ ? total_[Index(phase)] / frames_ : 0.0; }
    double lastFrameMs() const;
    long frames() const { return frames_; }

    // Called by the scene: a frame begins, a phase ends now, the frame ends.
    void BeginFrame();
    void Mark(FramePhase phase);
    void EndFrame();

private:
    using Clock = std::chrono::steady_clock;
    static int Index(FramePhase phase) { return static_cast<int>(phase); }

    Clock::time_point mark_;
    std::array<double, kPhases> current_{};
    std::array<double, kPhases> last_{};
    std::array<double, kPhases> total_{};
    long frames_ = 0;
};

}  // namespace platform
