/*
 * Moves an object along world positions by spending each frame's distance leg by leg. Waypoints
 * arrive as positions or as markers; ResolveMarkers turns the latter into positions once the
 * follower has started, and until then path_ is empty and OnUpdate does nothing. target_ and
 * finished_ carry the progress between frames, and setting new waypoints resets both.
 */
#include "platform/effects/PathFollower.hpp"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace platform {
namespace {
constexpr float kArrived = 1e-5f;  // units: closer than this is on the waypoint
}

void PathFollower::SetWaypoints(std::vector<glm::vec3> worldPositions) {
    path_ = std::move(worldPositions);
    markers_.clear();
    markersPending_ = false;
    target_ = 0;
    finished_ = false;
}

void PathFollower::SetWaypoints(std::vector<Ref<GameObject>> markers) {
    path_.clear();
    markers_ = std::move(markers);
    markersPending_ = true;
    target_ = 0;
    finished_ = false;
    // Before OnStart the markers only wait; afterwards nothing else would resolve them.
    if (started_) ResolveMarkers();
}

void PathFollower::SetWaypointsFromChildren(const GameObject& container) {
    std::vector<Ref<GameObject>> markers;
    for (GameObject* child : container.children()) markers.emplace_back(child);
    SetWaypoints(std::move(markers));
}

void PathFollower::ResolveMarkers() {
    markersPending_ = false;
    path_.clear();
    for (const Ref<GameObject>& marker : markers_) {
        // A marker whose reference is empty is left out, so the later ones move up an index.
        if (GameObject* m = marker.get()) path_.push_back(m->transform().position());
    }
    markers_.clear();
}

void PathFollower::OnStart() {
    started_ = true;
    if (markersPending_) ResolveMarkers();
}

void PathFollower::OnUpdate() {
    if (!follow || finished_ || path_.empty() || !(settings.speed > 0)) return;
    Move(settings.speed * Time::deltaTime());
}

void PathFollower::Move(float distance) {
    Transform& t = transform();
    const glm::vec3 start = t.position();
    glm::vec3 position = start;
    glm::vec3 direction(0.0f);
    // Every waypoint on one spot (a loop of length 0) must not spin here for ever.
    std::size_t emptyLegs = 0;
    // Distance left over at a waypoint goes into the next leg, so corners cost no speed: with 1
    // unit to go and a waypoint 0.4 away, 0.6 is spent beyond it.
    while (distance > 0 && emptyLegs <= path_.size()) {
        const glm::vec3 target = path_[target_];
        const glm::vec3 toTarget = target - position;
        const float gap = glm::length(toTarget);
        if (gap > distance) {
            direction = toTarget / gap;
            position += direction * distance;
            break;
        }
        if (gap > kArrived) direction = toTarget / gap;
        // Counts legs without length in a row; one more of them than there are waypoints ends the
        // move.
        emptyLegs = gap > kArrived ? 0 : emptyLegs + 1;
        position = target;
        distance -= gap;
        if (target_ + 1 < static_cast<int>(path_.size())) {
            ++target_;
        } else if (settings.loop) {
            target_ = 0;
        } else {
            finished_ = true;
            break;
        }
    }
    t.SetPosition(position);
    // `direction` is that of the last leg with any length, or zero if there was none.
    if (settings.faceTravel) Face(direction);
}

void PathFollower::Face(glm::vec3 direction) {
    const glm::vec2 flat(direction.x, direction.z);
    if (glm::length(flat) < kArrived) return;  // straight up or down, or no move: keep the heading
    // flat.y holds world z, so +z gives a yaw of 0 and +x gives 90 degrees.
    const float yaw = std::atan2(flat.x, flat.y);
    transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

}  // namespace platform
