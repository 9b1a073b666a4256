#pragma once
#include <cstddef>

namespace platform {

// What the decoder accepts at most. The defaults fit the game's saves many times over.
struct NrbfLimits {
    std::size_t maxBytes = 1 << 20;    // the whole stream, bytes
    std::size_t maxString = 1 << 16;   // one string or name, bytes
    std::size_t maxRecords = 1 << 16;  // records in the stream
    std::size_t maxDepth = 64;         // nesting of records, and of references from the root
    std::size_t maxValues = 1 << 17;   // member values and array elements, all together
    std::size_t maxMembers = 1 << 10;  // members of one class
};

}  // namespace platform
