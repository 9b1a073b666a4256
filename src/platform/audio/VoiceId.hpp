#pragma once
#include <cstdint>

namespace platform {

// A playing sound, as its player holds it. Ids are never reused, so a handle to a sound that
// has ended (or was crowded out) simply finds nothing.
struct VoiceId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const VoiceId&) const = default;
};

}  // namespace platform
