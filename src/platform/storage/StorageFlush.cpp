#include "platform/storage/StorageFlush.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

void StorageFlush::AfterChange() {
#ifdef __EMSCRIPTEN__
    // The page runs one copy at a time and queues the next; programs under node have no page.
    EM_ASM({
        if (typeof Module.jaywalkFlush == 'function') Module.jaywalkFlush();
    });
#endif
}

}  // namespace platform
