#pragma once

namespace platform {

// The C library's heap, as the engine needs it.
class SystemHeap {
public:
    // Hands the heap's free pages back to the system. The C library keeps memory freed in a
    // burst (a whole street going) for its next allocations, so a long session's memory would
    // stay at its busiest moment's. Where the library cannot, it does nothing.
    static void ReturnFreePages();
};

}  // namespace platform
