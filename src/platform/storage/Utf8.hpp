#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// UTF-8 checks for text that arrives from files. Stateless.
class Utf8 {
public:
    // Length of the sequence that this lead byte starts; 0 for a byte that cannot lead.
    static int SequenceLength(std::uint8_t lead);
    // Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
    static bool IsValid(const std::uint8_t* data, std::size_t size);
};

}  // namespace platform
