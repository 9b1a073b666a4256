#pragma once
// The street workload of the Godot 3 peer benchmark (godot-street): its numbers, its
// random stream, its physics-time timer and the lines it prints, shared by the engine run and
// the bare Bullet run of bench_peer_street.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace peer_street {

// Collision layers, as the peer numbers them.
constexpr std::uint32_t kWorld = 1;
constexpr std::uint32_t kCar = 2;
constexpr std::uint32_t kDebris = 4;
constexpr std::uint32_t kPlayer = 8;
constexpr std::uint32_t kMover = 16;

constexpr float kBlockLength = 20;  // units along z
constexpr float kHalfWidth = 6;
constexpr float kCarZ = 5;
constexpr float kCarSpawnX = -5, kCarSpawnY = 0.52f;
constexpr float kCarSpeed = 7;  // units per second along +x
constexpr float kCarPeriod = 1.5f;
constexpr float kDebrisX = -3, kDebrisY = 6, kDebrisZ = 11;
constexpr float kDebrisFall = -10;  // units per second
constexpr float kDebrisSpin = 20;   // radians per second about x
constexpr float kDebrisPeriod = 0.7f;
constexpr float kDebrisLife = 1;  // seconds from the first landing
constexpr float kMoverZ = 15.5f;
constexpr float kToggleZ[3] = {2.0f, 8.5f, 18.5f};
constexpr float kToggleMin = 0.5f, kToggleMax = 3.0f;  // seconds
constexpr float kPlayerSpeed = 3;                      // units per second along +z
constexpr float kPhysicsStep = 0.02f;                  // 50 Hz
constexpr float kFrame = 1.0f / 60;                    // the main loop's fixed frame

// Godot 3's RandomNumberGenerator: PCG32 (XSH RR) on its default stream, seeded as
// `rng.seed = s`, and randf_range(from, to) = randf() * (to - from) + from in floats, where
// randf() takes two draws: the second, its top and bottom bits set, is the fraction, and the
// first one's leading zeros push it further down (a draw of 0 gives 0). With the plain
// draw / 0xFFFFFFFF instead, the toggles drift from the peer's (1,610 for its 1,620 at 8 blocks).
class Pcg32 {
public:
    explicit Pcg32(std::uint64_t seed) {
        state_ = 0;
        inc_ = (kDefaultStream << 1u) | 1u;
        Next();
        state_ += seed;
        Next();
    }
    std::uint32_t Next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ull + inc_;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }
    float Range(float from, float to) { return Unit() * (to - from) + from; }

private:
    float Unit() {
        const std::uint32_t scale = Next();
        if (scale == 0) return 0;
        return std::ldexp(static_cast<float>(Next() | 0x80000001u), -32 - std::countl_zero(scale));
    }

    static constexpr std::uint64_t kDefaultStream = 1442695040888963407ull;
    std::uint64_t state_;
    std::uint64_t inc_;
};

// Godot's Timer on physics time: counts down by each step in floats and fires once it is below
// zero; a repeating one then adds its wait, a one-shot one stops.
struct StepTimer {
    float wait = 1;
    float left = 0;
    bool repeat = true;
    bool running = false;

    void Start(float seconds) {
        wait = seconds;
        left = seconds;
        running = true;
    }
    // True when it fired in this step.
    bool Step() {
        if (!running) return false;
        left -= kPhysicsStep;
        if (left >= 0) return false;
        if (repeat) {
            left += wait;
        } else {
            running = false;
        }
        return true;
    }
};

// x of the mover at time t: a 0..3 triangle wave of period 6 s.
inline float MoverX(double t) { return static_cast<float>(3.0 - std::abs(std::fmod(t, 6.0) - 3.0)); }

// What the run counts, as the peer names it.
struct Counts {
    int blocks = 0;
    long frames = 0;
    long physicsSteps = 0;
    double simTime = 0;
    int triggerEntries = 0;
    int bodies = 0, bodiesPeak = 0;
    int rigid = 0, rigidPeak = 0;
    int carsSpawned = 0, carsCreated = 0, carsRecycled = 0;
    int debrisSpawned = 0, debrisFreed = 0, debrisEntries = 0;
    int toggles = 0;
    double playerZ = 0;

    void Added(bool isRigid) {
        bodiesPeak = std::max(bodiesPeak, ++bodies);
        if (isRigid) rigidPeak = std::max(rigidPeak, ++rigid);
    }
    void Removed(bool isRigid) {
        --bodies;
        if (isRigid) --rigid;
    }
    // The peer's two lines, then anything the caller adds to the detail.
    void Print(long wallMs, const char* physics, const std::string& extra) const {
        std::printf("blocks=%d sim_s=%.3f frames=%ld trigger_events=%d bodies_peak=%d\n", blocks, simTime,
                    frames, triggerEntries, bodiesPeak);
        std::printf(
            "detail: scene=street physics_steps=%ld phys_s=%.3f rigid_peak=%d bodies_end=%d cars_spawned=%d "
            "cars_created=%d cars_recycled=%d debris_spawned=%d debris_entries=%d debris_freed=%d toggles=%d "
            "player_z=%.3f wall_ms=%ld engine=jaywalk physics=%s%s\n",
            physicsSteps, physicsSteps * static_cast<double>(kPhysicsStep), rigidPeak, bodies, carsSpawned,
            carsCreated, carsRecycled, debrisSpawned, debrisEntries, debrisFreed, toggles, playerZ, wallMs,
            physics, extra.c_str());
    }
};

}  // namespace peer_street
