#pragma once

namespace platform {

// Game time of the scene that is ticking. Scene::Tick advances it; a new Scene resets it.
class Time {
public:
    static double time() { return time_; }                     // seconds since the scene started
    static float deltaTime() { return deltaTime_; }            // seconds, this frame's step
    static float fixedDeltaTime() { return kFixedDeltaTime; }  // seconds, one physics step
    static long frameCount() { return frameCount_; }

    static constexpr float kFixedDeltaTime = 0.02f;

private:
    friend class Scene;
    static void Reset();
    static void Advance(float dt);

    static inline double time_ = 0;
    static inline float deltaTime_ = 0;
    static inline long frameCount_ = 0;
};

}  // namespace platform
