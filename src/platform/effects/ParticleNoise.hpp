#pragma once
#include <cstdint>

namespace platform {

// Scatter for particles: a hash of (seed, particle number), not a generator. Particles must not
// draw from the engine-wide Random: the game's hazard timings and streets continue from its
// seed, and would change with every effect that plays.
struct ParticleNoise {
    // A number in [0, 1) for the n-th draw of a seed.
    static float Unit(std::uint32_t seed, std::uint32_t n) {
        std::uint32_t x = seed * 0x9E3779B9u ^ n;
        x ^= x >> 16;  // an avalanching integer hash (xorshift-multiply)
        x *= 0x7FEB352Du;
        x ^= x >> 15;
        x *= 0x846CA68Bu;
        x ^= x >> 16;
        return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
    }
};

}  // namespace platform
