// A loaded library with a thread-local: each thread that touches it gets a dynamic TLS block.
#include <cstring>

namespace {
thread_local char block[16];
}

extern "C" void* touch_block() {
    std::memset(block, 1, sizeof block);
    return block;
}
