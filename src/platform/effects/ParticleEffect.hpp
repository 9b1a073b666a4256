#pragma once
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/effects/Particle.hpp"
#include "platform/effects/ParticleSettings.hpp"

namespace platform {

class EffectsSystem;
class GameObject;

// A particle effect on an object, simulated on game time in the frame's effects phase (see
// EffectsSystem). Particles live in a fixed pool sized by maxParticles, so a warm effect
// allocates nothing per frame. Owned by its GameObject.
//
// A run: Play() starts it, its clock running from the call (the first particles show at the
// next effects phase). Particles are emitted during its first `duration` seconds (bursts and
// a steady rate), then the effect keeps playing until its last particle is gone, and in that
// frame it stops (with OnEffectStopped on its object's components when reportStop is set):
// at `duration` after Play when every particle has died by then, later otherwise. A looping effect emits
// until Stop(). Play() during a run starts the run over, keeping the particles in the air. Deactivating the
// object ends the run at once and clears its particles, without a stop notification.
//
// With `collides` set, each particle's move of a frame is a segment query against the physics
// world; the object that carries the collider hit gets OnParticleHit(emitter) on its
// components, once per frame and effect however many particles struck it.
class ParticleEffect : public Component {
public:
    ParticleEffect() = default;
    explicit ParticleEffect(ParticleSettings s) : settings(std::move(s)) {}

    // Read when a run starts (pool size, bursts) and every frame (the rest).
    ParticleSettings settings;

    void Play();
    // Ends emission now; live particles finish their lives, then the effect stops.
    void Stop();
    // Removes every live particle now (a stopped run then ends at the next frame).
    void Clear();

    bool isPlaying() const { return playing_; }
    float duration() const { return settings.duration; }  // seconds of one run
    double runTime() const;                               // seconds since the run started; 0 when stopped

    // The live particles, for the renderer; valid until the next effects phase.
    std::span<const Particle> particles() const { return {pool_.data(), alive_}; }
    long emittedCount() const { return emittedTotal_; }  // particles emitted over its life

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EffectsSystem;

    void Advance(float dt);
    void EmitUntil(double runTime);
    void EmitAt(double emitTime, double runTime);
    void Simulate(float dt);
    void Kill(std::size_t index);
    void NoteHit(GameObject* object);
    void DeliverHits();
    void NotifyStopped();
    void PrepareRun();

    std::vector<Particle> pool_;
    std::size_t alive_ = 0;
    std::vector<int> burstCycles_;             // per burst: runs (cycles) whose burst has gone off
    std::vector<Ref<GameObject>> hits_;        // objects hit this frame, each once
    std::vector<Ref<GameObject>> delivering_;  // the same, while their handlers run
    EffectsSystem* system_ = nullptr;
    double runStart_ = 0;
    long rateEmitted_ = 0;  // particles of the steady rate so far this run
    float share_ = 1;       // of the particles due, the share emitted this run
    float shareCredit_ = 0;
    long emittedTotal_ = 0;
    std::uint32_t noiseIndex_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace platform
