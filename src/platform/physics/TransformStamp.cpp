/*
 * Folds the address and change count of each object on a parent chain into one hash, from the top
 * down, so a child's stamp can be made from its parent's.
 */
#include "platform/physics/TransformStamp.hpp"

#include "platform/core/GameObject.hpp"

namespace platform::physics_detail {
namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t value) {
    h ^= value + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

std::uint64_t Base(const GameObject* stop) {
    return Mix(0xcbf29ce484222325ull, reinterpret_cast<std::uintptr_t>(stop));
}

std::uint64_t Link(std::uint64_t above, const GameObject& object) {
    return Mix(Mix(above, reinterpret_cast<std::uintptr_t>(&object)), object.transform().changeCount());
}

}  // namespace

// Climbs to stop, or to the root when stop is not above the object, and hashes on the way back.
std::uint64_t TransformStamp::Chain(const GameObject& object, const GameObject* stop) {
    if (&object == stop) return Base(stop);
    const GameObject* parent = object.parent();
    return Link(parent ? Chain(*parent, stop) : Base(stop), object);
}

std::uint64_t TransformStamp::Cached(const GameObject& object, const GameObject* stop) {
    if (&object == stop) return Base(stop);
    const GameObject* parent = object.parent();
    if (!parent) return Link(Base(stop), object);
    // Only parent and stop are compared, so a write further up goes unseen until Forget is called.
    // The result equals Chain's for unchanged transforms.
    if (parent != parent_ || stop != stop_) {
        parent_ = parent;
        stop_ = stop;
        parentStamp_ = Chain(*parent, stop);
    }
    return Link(parentStamp_, object);
}

RigidPose TransformStamp::WorldPose(const GameObject& object) {
    return {object.transform().position(), object.transform().rotation()};
}

}  // namespace platform::physics_detail
