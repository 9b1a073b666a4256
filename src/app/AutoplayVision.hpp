#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.hpp"

namespace platform {
class Collider;
class Scene;
}  // namespace platform

namespace app {

// One dangerous thing in view: a collider on an object tagged "enemy" (a body or a hazard
// volume), as a world box with the motion seen so far.
struct SeenShape {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 velocity{0.0f};  // from its last moves, world units per second
    bool falls = false;        // a free body under gravity: its path bends down
    bool body = false;         // part of a rigid body (something that can be moved)
    bool everMoved = false;    // seen moving since it came into view

    // Where the box will be after `t` seconds if it keeps going; never below the road.
    void PredictAt(float t, glm::vec3& outMin, glm::vec3& outMax) const;
};

// What the autoplayer sees ahead: every "enemy" collider in a wide box in front of the player,
// found with a physics overlap query, and its motion from frame to frame (positions only, as a
// player watching the street would judge it). Owned by the autoplayer.
class AutoplayVision {
public:
    // Half the width of the scanned box, its reach behind and ahead of `eye`, and its height.
    static constexpr float kHalfWidth = 16;
    static constexpr float kBehind = 4;
    static constexpr float kAhead = 40;
    static constexpr float kHeight = 40;

    void Look(platform::Scene& scene, glm::vec3 eye, float time);
    const std::vector<SeenShape>& shapes() const { return shapes_; }
    void Forget() { tracks_.clear(); }

    // The world box of a collider from its shape and its object's transform.
    static bool WorldBounds(const platform::Collider& collider, glm::vec3& min, glm::vec3& max);

private:
    struct Track {
        platform::Ref<platform::Collider> collider;
        glm::vec3 center{0.0f};
        glm::vec3 velocity{0.0f};
        float seenAt = 0;
        glm::vec3 firstCenter{0.0f};
        bool moved = false;
        bool current = false;
    };
    // The collider's track, sampled at this position when `sample` is set; `launch` is the
    // velocity its body was given, used until motion has been seen.
    Track& TrackOf(platform::Collider& collider, glm::vec3 center, float time, bool sample, glm::vec3 launch);
    void Update(Track& track, glm::vec3 center, float time, glm::vec3 launch) const;

    std::vector<Track> tracks_;
    std::vector<platform::Collider*> found_;
    std::vector<SeenShape> shapes_;
};

}  // namespace app
