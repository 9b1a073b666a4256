#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One parameter call made on an Animator.
struct AnimatorCall {
    enum class Kind { SetTrigger, ResetTrigger, SetBool };
    double time = 0;  // game time of the call, seconds
    Kind kind = Kind::SetTrigger;
    std::string name;
    bool value = false;  // SetBool's value; true for SetTrigger, false for ResetTrigger

    bool operator==(const AnimatorCall&) const = default;
};

// The most recent parameter calls of one Animator, oldest first, for tests and debugging.
// A fixed ring: a controller that is set every frame for hours does not grow, and once the
// ring is full and its names have their length, recording allocates nothing. Owned by its
// Animator.
class AnimatorRecord {
public:
    explicit AnimatorRecord(std::size_t capacity = 256) : ring_(capacity) {}

    void Add(double time, AnimatorCall::Kind kind, std::string_view name, bool value);
    void Clear();

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return ring_.size(); }
    // The i-th kept call, 0 being the oldest.
    const AnimatorCall& operator[](std::size_t i) const;
    std::vector<AnimatorCall> Calls() const;
    // Kept calls of this kind and name.
    std::size_t Count(AnimatorCall::Kind kind, std::string_view name) const;

private:
    std::vector<AnimatorCall> ring_;
    std::size_t next_ = 0;  // slot of the next call
    std::size_t size_ = 0;
};

}  // namespace platform
