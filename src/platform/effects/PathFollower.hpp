#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

class GameObject;

// Moves its object along a path of waypoints at a steady speed, on game time, while `follow`
// is set. The path is a list of world positions, or of marker objects laid out in the scene
// whose world positions are taken when the follower starts (so markers may even sit below the
// moving object). It heads from wherever the object stands to the first waypoint, then on to
// each next one. Owned by its GameObject.
class PathFollower : public Component {
public:
    struct Settings {
        float speed = 2.0f;       // units per second along the path; 0 or less stands still
        bool loop = false;        // after the last waypoint, head for the first again, endlessly
        bool faceTravel = false;  // turn about the vertical axis to face the way it moves
    };

    PathFollower() = default;
    explicit PathFollower(Settings s) : settings(s) {}

    Settings settings;
    // While set the object moves along the path; clearing it stops the object where it is, and
    // setting it again goes on towards the same waypoint.
    bool follow = true;

    void SetWaypoints(std::vector<glm::vec3> worldPositions);
    void SetWaypoints(std::vector<Ref<GameObject>> markers);
    // The container's children, in order, as markers.
    void SetWaypointsFromChildren(const GameObject& container);

    // The waypoints as world positions (markers once resolved).
    const std::vector<glm::vec3>& path() const { return path_; }
    int targetIndex() const { return target_; }  // the waypoint it is heading for
    bool finished() const { return finished_; }  // stands on the last waypoint of a path that does not loop

    void OnStart() override;
    void OnUpdate() override;

private:
    void ResolveMarkers();
    void Move(float distance);
    void Face(glm::vec3 direction);

    std::vector<glm::vec3> path_;
    std::vector<Ref<GameObject>> markers_;
    bool markersPending_ = false;
    bool started_ = false;
    int target_ = 0;
    bool finished_ = false;
};

}  // namespace platform
