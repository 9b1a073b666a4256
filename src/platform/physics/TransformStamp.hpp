#pragma once
// Internal to the physics module: cheap change detection on chains of transforms.
#include <cstdint>

#include "platform/physics/BulletMath.hpp"

namespace platform {
class GameObject;
}  // namespace platform

namespace platform::physics_detail {

// A value that changes whenever a transform on the chain from `object` up to (not including)
// `stop` is written, or the chain itself changes (reparenting). Transform::changeCount grows on
// every local write, so the physics world spots moves by game code without comparing poses.
class TransformStamp {
public:
    static std::uint64_t Chain(const GameObject& object, const GameObject* stop);
    // World position and rotation, without scale.
    static RigidPose WorldPose(const GameObject& object);
};

}  // namespace platform::physics_detail
