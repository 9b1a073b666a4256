#include "platform/core/BlockPool.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define JW_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define JW_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define JW_POISON(p, n) ((void)(p), (void)(n))
#define JW_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform {
namespace {

constexpr std::size_t kClasses = BlockPool::kLargestClass / BlockPool::kAlignment;
constexpr std::size_t kChunkBytes = 16 * 1024;  // cut into blocks of one class as they are asked for

struct FreeBlock {
    FreeBlock* next;
};

// In front of every chunk: the chunks form a list of their own, outside the poisoned free blocks,
// so a leak checker sees every chunk held.
struct alignas(BlockPool::kAlignment) ChunkHeader {
    ChunkHeader* next;
};

struct Pools {
    std::array<FreeBlock*, kClasses> free{};
    // The rest of each class's newest chunk, not handed out yet (untouched pages stay unmapped).
    std::array<unsigned char*, kClasses> fresh{};
    std::array<unsigned char*, kClasses> freshEnd{};
    ChunkHeader* chunks = nullptr;
    std::size_t inUse = 0;
    std::size_t system = 0;
};

// Never destroyed: blocks may be freed by static destructors after main returns.
Pools& State() {
    static Pools* pools = new Pools;
    return *pools;
}

std::size_t ClassOf(std::size_t bytes) {
    return (bytes + BlockPool::kAlignment - 1) / BlockPool::kAlignment - 1;
}

// Plain operator new where it aligns well enough, so counting allocators see every call.
void* SystemAllocate(std::size_t bytes) {
    if constexpr (__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= BlockPool::kAlignment) {
        return ::operator new(bytes);
    } else {
        return ::operator new (bytes, std::align_val_t{BlockPool::kAlignment});
    }
}

void SystemFree(void* block) {
    if constexpr (__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= BlockPool::kAlignment) {
        ::operator delete(block);
    } else {
        ::operator delete (block, std::align_val_t{BlockPool::kAlignment});
    }
}

void* Carve(Pools& pools, std::size_t cls) {
    const std::size_t size = (cls + 1) * BlockPool::kAlignment;
    if (pools.fresh[cls] == pools.freshEnd[cls]) {
        const std::size_t count = std::max<std::size_t>(kChunkBytes / size, 4);
        auto* chunk = static_cast<ChunkHeader*>(SystemAllocate(sizeof(ChunkHeader) + size * count));
        chunk->next = pools.chunks;
        pools.chunks = chunk;
        pools.fresh[cls] = reinterpret_cast<unsigned char*>(chunk + 1);
        pools.freshEnd[cls] = pools.fresh[cls] + size * count;
        ++pools.system;
    }
    void* block = pools.fresh[cls];
    pools.fresh[cls] += size;
    return block;
}

}  // namespace

void* BlockPool::Allocate(std::size_t bytes) {
    Pools& pools = State();
    ++pools.inUse;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestClass) {
        ++pools.system;
        return SystemAllocate(bytes);
    }
    const std::size_t cls = ClassOf(bytes);
    if (!pools.free[cls]) return Carve(pools, cls);
    FreeBlock* block = pools.free[cls];
    JW_UNPOISON(block, sizeof(FreeBlock));
    pools.free[cls] = block->next;
    JW_UNPOISON(block, (cls + 1) * kAlignment);
    return block;
}

void BlockPool::Free(void* block, std::size_t bytes) {
    if (!block) return;
    Pools& pools = State();
    assert(pools.inUse > 0 && "a block freed twice or not from this pool");
    --pools.inUse;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestClass) {
        SystemFree(block);
        return;
    }
    const std::size_t cls = ClassOf(bytes);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pools.free[cls];
    pools.free[cls] = freed;
    JW_POISON(freed, (cls + 1) * kAlignment);
}

void* BlockPool::AllocateSized(std::size_t bytes) {
    auto* block = static_cast<unsigned char*>(Allocate(bytes + kAlignment));
    *reinterpret_cast<std::size_t*>(block) = bytes + kAlignment;
    return block + kAlignment;
}

void BlockPool::FreeSized(void* block) {
    if (!block) return;
    auto* start = static_cast<unsigned char*>(block) - kAlignment;
    Free(start, *reinterpret_cast<std::size_t*>(start));
}

std::size_t BlockPool::blocksInUse() { return State().inUse; }

std::size_t BlockPool::systemAllocations() { return State().system; }

}  // namespace platform
