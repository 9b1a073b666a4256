#pragma once
// Internal to the physics module: an object's world pose as Bullet takes it.
#include "platform/core/GameObject.hpp"
#include "platform/physics/BulletMath.hpp"

namespace platform::physics_detail {

// World position and rotation, without scale.
inline RigidPose WorldPose(const GameObject& object) {
    return {object.transform().position(), object.transform().rotation()};
}

}  // namespace platform::physics_detail
