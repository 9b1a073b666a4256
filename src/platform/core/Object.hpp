#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/core/BlockPool.hpp"

namespace platform {

// A slot in the liveness table: an object's id stays valid until the object is freed, after
// which the slot's generation moves on and every old id reads as dead.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never live
    bool operator==(const ObjectId&) const = default;
};

// Base of everything a Ref<T> can point at (GameObject, Component). Registers itself in the
// liveness table for its lifetime. Not copyable: identity is the point. Storage comes from the
// engine's block pool, so a destroyed object's memory serves the next one of its size.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    static bool IsAlive(ObjectId id);

    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) { BlockPool::Free(block, bytes); }
    // Over-aligned types go to the system heap.
    static void* operator new(std::size_t bytes, std::align_val_t alignment) {
        return ::operator new(bytes, alignment);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t alignment) {
        ::operator delete(block, alignment);
    }

protected:
    // For objects whose storage is kept for reuse: Retire makes every Ref to it read as dead,
    // Renew gives it a new identity.
    void Retire();
    void Renew();

private:
    ObjectId id_;
};

}  // namespace platform
