#pragma once
// Internal to the physics module: Bullet shapes, made once per geometry and shared.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace platform::physics_detail {

struct SharedShape {
    std::shared_ptr<btCollisionShape> shape;  // null when there is no geometry
    glm::vec3 boundsCenter{0.0f};             // centre of the shape's bounds in its own frame
    float volume = 0.0f;                      // of the bounds, for the centre of mass
};

// Boxes by their half extents, hulls by their points (the same shared buffer) and scale. A
// shape no collider uses any more stays for the next copy of its object, up to a limit, so
// copies made and destroyed over and over build no shape twice. Owned by the PhysicsEngine;
// colliders hold their shapes by shared pointer, so a shape may outlive it.
class ShapeCache {
public:
    SharedShape Box(glm::vec3 halfExtents);
    SharedShape Hull(const std::shared_ptr<const std::vector<glm::vec3>>& points, glm::vec3 scale);

    std::size_t size() const { return entries_.size(); }
    std::size_t builds() const { return builds_; }

    static constexpr std::size_t kUnusedKept = 256;

private:
    using Key = std::tuple<const void*, float, float, float>;
    struct Entry {
        SharedShape made;
        std::shared_ptr<const std::vector<glm::vec3>> points;  // keeps the key's buffer alive
        std::uint64_t lastUsed = 0;
    };

    SharedShape Use(Entry& entry);
    void Trim();

    std::map<Key, Entry> entries_;
    std::uint64_t clock_ = 0;
    std::size_t builds_ = 0;
};

}  // namespace platform::physics_detail
