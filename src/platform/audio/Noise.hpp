#pragma once
#include <cstdint>

namespace platform {

// White noise in -1..1 from a fixed 32-bit sequence: the same seed gives the same sound on every
// build. A signal source for the synthesiser, not a game draw, so it leaves Random alone.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x1234567u) : state_(seed ? seed : 1u) {}

    float Next() {
        // xorshift32: cheap, full period, no multiplication.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.0f / 2147483648.0f);
    }

private:
    std::uint32_t state_;
};

}  // namespace platform
