#pragma once
#include <cstddef>

namespace platform {

// Where the engine's small, short-lived blocks come from: objects, components, routine frames and
// physics records. A freed block waits on the free list of its size class for the next block of
// that size, so once a game has been running for a while a frame asks the system heap for
// nothing. Blocks above the largest class, and the chunks the classes are cut from, come from
// operator new, so a counting allocator sees every trip to the system heap. Process-wide and
// never returned; the engine runs on one thread.
class BlockPool {
public:
    static constexpr std::size_t kAlignment = 16;       // bytes, every block
    static constexpr std::size_t kLargestClass = 2048;  // bytes; larger blocks bypass the classes

    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes);  // bytes as asked of Allocate

    // For callers that cannot tell the size when they free (a library's allocator hook): the
    // size is kept in front of the block. Alignment at most kAlignment.
    static void* AllocateSized(std::size_t bytes);
    static void FreeSized(void* block);

    // Blocks handed out and not freed; chunks and large blocks taken from operator new so far.
    static std::size_t blocksInUse();
    static std::size_t systemAllocations();
};

}  // namespace platform
