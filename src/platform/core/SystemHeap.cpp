/*
 * Passes the request on to glibc's malloc_trim; with another C library it does nothing.
 */
#include "platform/core/SystemHeap.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void SystemHeap::ReturnFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace platform
