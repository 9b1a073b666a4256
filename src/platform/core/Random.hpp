#pragma once
#include <cstdint>

namespace platform {

// The engine-wide generator: xoshiro128** seeded through splitmix32, so a seed gives the same
// sequence on every compiler and standard library (the same level, the same street).
class Random {
public:
    static void InitState(int seed);
    // Seeds from the UTC clock to the millisecond, so each launch draws differently while a set
    // clock (tests, --now) gives the same draws every time.
    static void InitStateFromClock();
    // A whole number in [min, max], both included, without modulo bias. Bounds may come in
    // either order.
    static int Range(int min, int max);
    // A real number in [min, max], both included.
    static float Range(float min, float max);
    static std::uint32_t NextU32();

private:
    static inline std::uint32_t state_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
};

}  // namespace platform
