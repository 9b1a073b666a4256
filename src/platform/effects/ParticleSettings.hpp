#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

// Particles emitted at once at a moment of each run.
struct ParticleBurst {
    float time = 0.0f;  // seconds into the run
    int count = 10;     // particles
};

enum class ParticleHitResponse {
    Kill,    // the particle ends where it hit
    Bounce,  // it bounces off the surface and lives on
};

// How a ParticleEffect looks and behaves. Emission comes from the object's world position,
// within a cone around its forward axis (+z), and particles then move in world space.
struct ParticleSettings {
    float duration = 1.0f;              // seconds of one run: emission happens within it
    bool looping = false;               // runs follow each other until Stop()
    bool playOnEnable = false;          // a run starts whenever the object becomes active
    float emissionRate = 10.0f;         // particles per second during a run (0: bursts only)
    std::vector<ParticleBurst> bursts;  // extra particles at set moments of every run
    int maxParticles = 100;             // the pool: no more live particles than this; extras are not emitted
    float calmShare = 1;                // 0 to 1: the share emitted while motion is reduced (ReducedMotion)

    float lifetime = 1.0f;         // seconds each particle lives
    float startSpeed = 5.0f;       // units per second along its emission direction
    float speedVariation = 0.0f;   // 0 to 1: each start speed varies by up to this fraction either way
    float spreadAngle = 15.0f;     // degrees, half-angle of the emission cone (180: every direction)
    float gravityModifier = 0.0f;  // multiple of the world's gravity (9.81 units per second², down)
    float startSize = 0.2f;        // units across when emitted
    float endSize = 0.2f;          // units across at the end of its life
    glm::vec4 startColour{1.0f, 1.0f, 1.0f, 1.0f};  // rgba when emitted
    glm::vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};    // rgba at the end of its life

    bool collides = false;              // particles hit colliders and report OnParticleHit
    bool collidesWithTriggers = false;  // trigger volumes count as well
    ParticleHitResponse onHit = ParticleHitResponse::Kill;
    float bounciness = 0.5f;  // 0 to 1: share of the speed into the surface kept on a bounce

    bool reportStop = false;  // OnEffectStopped on this object's components when the effect stops
    std::uint32_t seed = 1;   // varies the look; the same seed gives the same particles
};

}  // namespace platform
