/*
 * Drives coroutines from first step to destruction. Start puts a frame in a slot and resumes it at
 * once; when the routine awaits, its awaiter calls back through the promise to queue slot and
 * generation in timed_ or endOfFrame_. The two resume passes take due entries off those lists and
 * run them through Resume, which frees the slot once the routine is done or was stopped meanwhile.
 * Each owner heads a doubly linked list threaded through the slots, so its routines can be stopped
 * without a search.
 */
#include "platform/core/RoutineScheduler.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

namespace platform {

void WaitAwaiter::await_suspend(Routine::Handle handle) const {
    handle.promise().scheduler->ScheduleWait(handle.promise().slot, seconds);
}

void EndOfFrameAwaiter::await_suspend(Routine::Handle handle) const {
    handle.promise().scheduler->ScheduleEndOfFrame(handle.promise().slot);
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineId RoutineScheduler::Start(Routine routine, Component& owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.gameObject().isRemoved()) {
        handle.destroy();  // a routine on an inactive object does not run
        return {};
    }
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Slot& s = slots_[slot];
    s.handle = handle;
    s.running = false;
    s.stopPending = false;
    // Must be set before the first Resume: an await in the first step already reads both from the
    // promise.
    handle.promise().scheduler = this;
    handle.promise().slot = slot;
    Link(slot, owner);
    // Taken before Resume, since a routine that finishes in its first step bumps the generation;
    // the caller then gets an id that is already stale.
    const RoutineId id{slot, s.generation};
    Resume(slot);
    return id;
}

bool RoutineScheduler::Live(std::uint32_t slot, std::uint32_t generation) const {
    return slot < slots_.size() && slots_[slot].generation == generation && slots_[slot].handle;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return Live(id.slot, id.generation) && !slots_[id.slot].stopPending;
}

void RoutineScheduler::Stop(RoutineId id) {
    if (!Live(id.slot, id.generation)) return;
    // A coroutine may only be destroyed while suspended, so one that stops itself, directly or
    // through a call it makes, is left for Resume to free.
    if (slots_[id.slot].running) {
        slots_[id.slot].stopPending = true;
        return;
    }
    Free(id.slot);
}

void RoutineScheduler::StopAll(Component& owner) {
    // Newest first.
    for (std::uint32_t slot = owner.newestRoutine_; slot != kNoSlot;) {
        // Read first, because Free unlinks the slot and resets its older link.
        const std::uint32_t older = slots_[slot].older;
        if (slots_[slot].running) {
            slots_[slot].stopPending = true;
        } else {
            Free(slot);
        }
        slot = older;
    }
}

void RoutineScheduler::Link(std::uint32_t slot, Component& owner) {
    Slot& s = slots_[slot];
    s.owner = &owner;
    s.newer = kNoSlot;
    s.older = owner.newestRoutine_;
    if (s.older != kNoSlot) slots_[s.older].newer = slot;
    owner.newestRoutine_ = slot;
}

void RoutineScheduler::Unlink(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.newer != kNoSlot) {
        slots_[s.newer].older = s.older;
    } else {
        s.owner->newestRoutine_ = s.older;
    }
    if (s.older != kNoSlot) slots_[s.older].newer = s.newer;
    s.owner = nullptr;
    s.newer = s.older = kNoSlot;
}

void RoutineScheduler::StopEverything() {
    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
        if (slots_[slot].handle && !slots_[slot].running) Free(slot);
    }
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    Routine::Handle handle = slots_[slot].handle;
    slots_[slot].running = true;
    handle.resume();
    // The resumed step may have started routines: slots_ can have grown, so index again.
    Slot& s = slots_[slot];
    s.running = false;
    if (handle.done()) {
        // The frame outlives its last step because final_suspend suspends, so the promise can
        // still be read here.
        if (auto error = handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Exception(std::string("A routine failed: ") + e.what());
            } catch (...) {
                Log::Exception("A routine failed.");
            }
        }
        Free(slot);
    } else if (s.stopPending) {
        Free(slot);
    }
}

void RoutineScheduler::Free(std::uint32_t slot) {
    Slot& s = slots_[slot];
    Routine::Handle handle = std::exchange(s.handle, {});
    if (s.owner) Unlink(slot);
    // Generation 0 is skipped on wraparound (0xffffffff goes to 1), so a default RoutineId never
    // matches a slot.
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(slot);
    // Last, since destructors of the frame's locals may call back into the scheduler and grow
    // slots_, leaving s dangling.
    handle.destroy();
}

void RoutineScheduler::ScheduleWait(std::uint32_t slot, double seconds) {
    timed_.push_back({slot, slots_[slot].generation, Time::time() + seconds, Time::frameCount()});
}

void RoutineScheduler::ScheduleEndOfFrame(std::uint32_t slot) {
    endOfFrame_.push_back({slot, slots_[slot].generation});
}

void RoutineScheduler::ResumeTimed(double now, double tolerance, long frame) {
    timedDue_.clear();
    std::size_t kept = 0;
    for (const Waiting& w : timed_) {
        if (!Live(w.slot, w.generation)) continue;
        // With now 1.49999, tolerance 0.00002 and due 1.5, the wait is over. A Wait(0) begun in
        // frame 7 fails 7 < 7 and stays until frame 8.
        if (w.frame < frame && now + tolerance >= w.due) {
            timedDue_.push_back(w);
        } else {
            timed_[kept++] = w;
        }
    }
    timed_.resize(kept);
    for (const Waiting& w : timedDue_) {
        // Checked again, as a routine resumed earlier in this loop may have stopped this one.
        if (Live(w.slot, w.generation)) Resume(w.slot);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    endOfFrameDue_.clear();
    // A routine that awaits the end of frame again lands in the emptied list, so it waits for the
    // next pass and the loop's vector does not change.
    std::swap(endOfFrame_, endOfFrameDue_);
    for (const Pending& p : endOfFrameDue_) {
        if (Live(p.slot, p.generation)) Resume(p.slot);
    }
}

}  // namespace platform
