#include "platform/physics/TransformStamp.hpp"

#include "platform/core/GameObject.hpp"

namespace platform::physics_detail {
namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t value) {
    h ^= value + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

}  // namespace

std::uint64_t TransformStamp::Chain(const GameObject& object, const GameObject* stop) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    const GameObject* o = &object;
    for (; o && o != stop; o = o->parent()) {
        h = Mix(h, reinterpret_cast<std::uintptr_t>(o));
        h = Mix(h, o->transform().changeCount());
    }
    return Mix(h, reinterpret_cast<std::uintptr_t>(o));
}

RigidPose TransformStamp::WorldPose(const GameObject& object) {
    return {object.transform().position(), object.transform().rotation()};
}

}  // namespace platform::physics_detail
