/*
 * Validates bytes one sequence at a time: the lead byte gives the length, then the bytes after it
 * are tested.
 */
#include "platform/storage/Utf8.hpp"

namespace platform {

int Utf8::SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool Utf8::IsValid(const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t lead = data[i];
        const int length = SequenceLength(lead);
        // Must precede the reads below, which would otherwise run past the end of a cut-off
        // sequence.
        if (length == 0 || i + static_cast<std::size_t>(length) > size) return false;
        for (int k = 1; k < length; ++k) {
            // Continuation bytes have the form 10xxxxxx.
            if ((data[i + k] & 0xC0) != 0x80) return false;
        }
        if (length >= 3) {
            const std::uint8_t second = data[i + 1];
            if (lead == 0xE0 && second < 0xA0) return false;  // overlong
            if (lead == 0xED && second > 0x9F) return false;  // surrogate
            if (lead == 0xF0 && second < 0x90) return false;  // overlong
            if (lead == 0xF4 && second > 0x8F) return false;  // above U+10FFFF
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace platform
