#pragma once
// Replaces the global operator new/delete with malloc/free behind a counter, so a benchmark can
// tell heap allocations per frame. Include it in exactly one source file of a benchmark program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_support {
inline std::atomic<long> heapAllocations{0};
inline long HeapAllocations() { return heapAllocations.load(); }
}  // namespace bench_support

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++bench_support::heapAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
