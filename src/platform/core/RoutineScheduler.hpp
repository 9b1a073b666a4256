#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Routine.hpp"

namespace platform {

class Component;

// Owns every started routine of one scene and resumes them at frame boundaries. Routines live
// in slots with generations, so a wait entry of a routine that was stopped is simply skipped.
// Once warm (slots and wait lists at their peak size), a frame allocates nothing.
class RoutineScheduler {
public:
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the first step now; the routine belongs to `owner` afterwards.
    RoutineId Start(Routine routine, Component& owner);
    void Stop(RoutineId id);
    bool IsRunning(RoutineId id) const;
    // Stops every routine of the owner (its object was disabled or destroyed).
    void StopAll(Component& owner);
    void StopEverything();

    void ResumeTimed(double now, double tolerance, long frame);
    void ResumeEndOfFrame();

    std::size_t liveCount() const { return slots_.size() - freeSlots_.size(); }

    // Called by the awaiters.
    void ScheduleWait(std::uint32_t slot, double seconds);
    void ScheduleEndOfFrame(std::uint32_t slot);

private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint32_t newer = kNoSlot;  // the owner's routines, newest first
        std::uint32_t older = kNoSlot;
        std::uint32_t generation = 1;
        bool running = false;      // on the call stack right now
        bool stopPending = false;  // stopped while running: freed when it next suspends
    };
    struct Waiting {
        std::uint32_t slot;
        std::uint32_t generation;
        double due;
        long frame;  // the frame it began waiting in: never resumed in that same frame
    };
    struct Pending {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    void Resume(std::uint32_t slot);
    void Link(std::uint32_t slot, Component& owner);
    void Unlink(std::uint32_t slot);
    void Free(std::uint32_t slot);
    bool Live(std::uint32_t slot, std::uint32_t generation) const;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Waiting> timed_;
    std::vector<Waiting> timedDue_;
    std::vector<Pending> endOfFrame_;
    std::vector<Pending> endOfFrameDue_;
};

}  // namespace platform
