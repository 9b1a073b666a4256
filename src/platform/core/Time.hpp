#pragma once

namespace platform {

// Game time of the scene that is ticking. Scene::Tick advances it; a new Scene resets it.
// While the scene is paused game time stands still (deltaTime is 0) and only the unscaled
// clock, which the session's length and scripted input follow, runs on.
class Time {
public:
    static double time() { return time_; }                     // seconds of game time since the scene started
    static float deltaTime() { return deltaTime_; }            // seconds, this frame's step (0 while paused)
    static float fixedDeltaTime() { return kFixedDeltaTime; }  // seconds, one physics step
    static long frameCount() { return frameCount_; }           // every frame, paused or not
    // Seconds since the scene started, and this frame's step, pauses included.
    static double unscaledTime() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }

    static constexpr float kFixedDeltaTime = 0.02f;

private:
    friend class Scene;
    static void Reset();
    static void Advance(float dt, bool paused);

    static inline double time_ = 0;
    static inline float deltaTime_ = 0;
    static inline long frameCount_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
};

}  // namespace platform
