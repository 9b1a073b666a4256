#pragma once
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/BlockPool.hpp"
#include "platform/core/Coroutine.hpp"

namespace platform {

class RoutineScheduler;

// A timed routine: a C++20 coroutine written step by step, resumed by the scene at frame
// boundaries. Made suspended; Component::StartRoutine runs its first step inside the call and
// hands it to the scene's scheduler, which owns the frame from then on. A Routine that is never
// started frees its frame when it goes out of scope.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Frames come from the block pool: a routine that ends leaves its frame to the next.
        static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) { BlockPool::Free(frame, bytes); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Identifies a started routine; stale once it ends or is stopped.
struct RoutineId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

// co_await Wait(s): resume at the first frame whose time is at least now + s; Wait(0) resumes at
// the next frame.
struct WaitAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// co_await EndOfFrame(): resume after this frame's render, before destroyed objects go.
struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return WaitAwaiter{seconds}; }
inline EndOfFrameAwaiter EndOfFrame() { return EndOfFrameAwaiter{}; }

}  // namespace platform
