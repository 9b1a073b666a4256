#pragma once
#include <cassert>
#include <type_traits>

#include "platform/core/Object.hpp"

namespace platform {

// A weak handle to an Object that may be destroyed while others point at it. It tests false
// once its target is freed, and never hands out a pointer to freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), id_(target ? target->id() : ObjectId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return Object::IsAlive(id_) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* target = get();
        assert(target && "Ref used after its target was destroyed; test it first");
        return target;
    }
    T& operator*() const { return *operator->(); }

    // Same target (both dead compares equal to null).
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace platform
