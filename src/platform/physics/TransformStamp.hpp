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
// Cached remembers the last parent's value, so siblings visited one after another share it;
// call Forget whenever transforms may have been written since.
class TransformStamp {
public:
    static std::uint64_t Chain(const GameObject& object, const GameObject* stop);
    std::uint64_t Cached(const GameObject& object, const GameObject* stop);
    void Forget() { parent_ = nullptr; }

    // World position and rotation, without scale.
    static RigidPose WorldPose(const GameObject& object);

private:
    const GameObject* parent_ = nullptr;
    const GameObject* stop_ = nullptr;
    std::uint64_t parentStamp_ = 0;
};

}  // namespace platform::physics_detail
