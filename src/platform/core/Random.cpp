#include "platform/core/Random.hpp"

#include <cmath>
#include <utility>

#include "platform/core/Clock.hpp"

namespace platform {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t SplitMix32(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

void Random::InitState(int seed) {
    std::uint32_t x = static_cast<std::uint32_t>(seed);
    for (auto& word : state_) word = SplitMix32(x);
    // An all-zero state would stay zero forever.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

void Random::InitStateFromClock() {
    const auto millis =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(std::floor(Clock::NowUnix() * 1000)));
    // Both halves count: the low one changes every millisecond, the high one keeps dates apart.
    InitState(
        static_cast<int>(static_cast<std::uint32_t>(millis) ^ static_cast<std::uint32_t>(millis >> 32)));
}

std::uint32_t Random::NextU32() {
    const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (min > max) std::swap(min, max);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    if (span > 0xFFFFFFFFull) return static_cast<int>(NextU32());  // the whole 32-bit range
    // Lemire's multiply-and-reject: uniform over [0, span).
    const std::uint32_t range = static_cast<std::uint32_t>(span);
    std::uint64_t product = std::uint64_t{NextU32()} * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = std::uint64_t{NextU32()} * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    const float unit = static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
    const float value = min + (max - min) * unit;
    // Rounding must not step outside the bounds.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return value < lo ? lo : (value > hi ? hi : value);
}

}  // namespace platform
