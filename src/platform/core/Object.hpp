#pragma once
#include <cstdint>

namespace platform {

// A slot in the liveness table: an object's id stays valid until the object is freed, after
// which the slot's generation moves on and every old id reads as dead.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never live
    bool operator==(const ObjectId&) const = default;
};

// Base of everything a Ref<T> can point at (GameObject, Component). Registers itself in the
// liveness table for its lifetime. Not copyable: identity is the point.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    static bool IsAlive(ObjectId id);

private:
    ObjectId id_;
};

}  // namespace platform
