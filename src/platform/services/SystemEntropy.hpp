#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Unpredictable bytes from the operating system, for secrets such as push tokens. Not the
// game's generator: that one is seeded and repeatable on purpose.
class SystemEntropy {
public:
    // `bytes` random bytes as lower-case hex (twice as many characters).
    static std::string HexString(std::size_t bytes);
};

}  // namespace platform
