#pragma once
// Internal to the physics module: an object's world pose as Bullet takes it.
#include <cstdint>

#include "platform/core/GameObject.hpp"
#include "platform/physics/BulletMath.hpp"

namespace platform::physics_detail {

// A value that changes whenever a transform on the way from `object` up to (not including) `stop`
// writes its own pose: where a collider sits on its body, whatever the body does.
inline std::uint64_t PathStamp(const GameObject& object, const GameObject& stop) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const GameObject* o = &object; o && o != &stop; o = o->parent()) {
        h ^= reinterpret_cast<std::uintptr_t>(o) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h = (h ^ o->transform().localVersion()) * 0xff51afd7ed558ccdull;
    }
    return h;
}

// World position and rotation, without scale.
inline RigidPose WorldPose(const GameObject& object) {
    return {object.transform().position(), object.transform().rotation()};
}

}  // namespace platform::physics_detail
