/*
 * Keeps recent calls in a vector used as a ring. Add writes at next_ and overwrites the oldest
 * call once all slots are taken, while Calls and Count read through operator[], which turns an age
 * order into slots.
 */
#include "platform/effects/AnimatorRecord.hpp"

namespace platform {

void AnimatorRecord::Add(double time, AnimatorCall::Kind kind, std::string_view name, bool value) {
    if (ring_.empty()) return;
    AnimatorCall& call = ring_[next_];
    call.time = time;
    call.kind = kind;
    call.name.assign(name.data(), name.size());  // reuses the slot's buffer
    call.value = value;
    next_ = (next_ + 1) % ring_.size();
    if (size_ < ring_.size()) ++size_;
}

void AnimatorRecord::Clear() {
    next_ = 0;
    size_ = 0;
}

const AnimatorCall& AnimatorRecord::operator[](std::size_t i) const {
    // Adding ring_.size() first keeps the unsigned subtraction from wrapping. With 4 slots, next_
    // 1 and size_ 3, the oldest is in slot (1 + 4 - 3) % 4 = 2.
    const std::size_t oldest = (next_ + ring_.size() - size_) % ring_.size();
    return ring_[(oldest + i) % ring_.size()];
}

std::vector<AnimatorCall> AnimatorRecord::Calls() const {
    std::vector<AnimatorCall> calls;
    calls.reserve(size_);
    for (std::size_t i = 0; i < size_; ++i) calls.push_back((*this)[i]);
    return calls;
}

std::size_t AnimatorRecord::Count(AnimatorCall::Kind kind, std::string_view name) const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        const AnimatorCall& call = (*this)[i];
        if (call.kind == kind && call.name == name) ++count;
    }
    return count;
}

}  // namespace platform
