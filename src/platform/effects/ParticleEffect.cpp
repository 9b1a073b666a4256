/*
 * Emits, moves and retires particles in a pool whose first alive_ entries are the live ones. Play
 * prepares a run and notes its start on the game clock. Each Advance then moves the live
 * particles, emits those that have fallen due, tells the objects that were hit, and ends the run
 * once emission is over and no particle is left. Due times are worked out from the start of the
 * run instead of being summed over frames, so rounding does not build up. Stop ends emission only;
 * Clear drops the live particles and undelivered hits but lets emission go on.
 */
#include "platform/effects/ParticleEffect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.hpp"
#include "platform/core/ReducedMotion.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/effects/EffectsSystem.hpp"
#include "platform/effects/ParticleCollisions.hpp"
#include "platform/effects/ParticleNoise.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace platform {
namespace {

// Seconds: float settings (0.3f) against double run times must not add or drop a particle.
constexpr double kEdge = 1e-6;
constexpr float kPi = 3.14159265358979f;

// Expects forward to have length 1. The cosine of the angle, not the angle, is spread evenly,
// which covers the cone's cap uniformly: with a spread of 60 degrees and u1 at 0.5, cosTheta is
// 0.75, about 41 degrees off the axis. u2 picks the turn about forward.
glm::vec3 ConeDirection(glm::vec3 forward, float spreadDegrees, float u1, float u2) {
    const float spread = std::clamp(spreadDegrees, 0.0f, 180.0f) * kPi / 180.0f;
    const float cosTheta = 1.0f - u1 * (1.0f - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 2.0f * kPi * u2;
    // The helper must not be parallel to forward, or the cross product would be zero and could not
    // be normalised.
    const glm::vec3 helper = std::abs(forward.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(forward, helper));
    const glm::vec3 up = glm::cross(forward, side);
    return forward * cosTheta + (side * std::cos(phi) + up * std::sin(phi)) * sinTheta;
}

void Paint(Particle& p, const ParticleSettings& s) {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    p.colour = glm::mix(s.startColour, s.endColour, t);
    p.size = s.startSize + (s.endSize - s.startSize) * t;
}

// True while a burst at `time` lies inside the run's emission window.
bool BurstInRun(const ParticleBurst& b, const ParticleSettings& s) {
    // A burst at 0 fires even in a run of zero length. In a 2 s run one at 1.5 s fires and one at
    // 2 s does not.
    return b.time <= 0 || b.time + kEdge < s.duration;
}

}  // namespace

void ParticleEffect::OnEnable() {
    system_ = &EffectsSystem::Of(scene());
    system_->Add(*this);
    if (settings.playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    if (system_) system_->Remove(*this);
    // Live particles vanish at once, and no OnEffectStopped is sent from here.
    alive_ = 0;
    playing_ = emitting_ = false;
    hits_.clear();
}

void ParticleEffect::Play() {
    if (!isActiveAndEnabled()) return;  // an inactive effect shows nothing
    // Playing again during a run restarts its emission from zero but keeps the particles still
    // alive.
    PrepareRun();
    runStart_ = Time::time();
    rateEmitted_ = 0;
    playing_ = emitting_ = true;
}

void ParticleEffect::PrepareRun() {
    const std::size_t size = static_cast<std::size_t>(std::max(0, settings.maxParticles));
    // The pool changes size only here; EmitAt drops particles when it is full. Shrinking it cuts
    // off the live ones beyond the new size.
    if (pool_.size() != size) {
        pool_.resize(size);
        alive_ = std::min(alive_, size);
    }
    burstCycles_.assign(settings.bursts.size(), 0);
    // Read once per run, so a change of the reduced-motion setting counts from the next Play.
    share_ = ReducedMotion::On(scene()) ? std::clamp(settings.calmShare, 0.0f, 1.0f) : 1.0f;
    shareCredit_ = 0;
}

void ParticleEffect::Stop() { emitting_ = false; }

void ParticleEffect::Clear() {
    alive_ = 0;
    hits_.clear();
}

double ParticleEffect::runTime() const { return playing_ ? Time::time() - runStart_ : 0.0; }

void ParticleEffect::Advance(float dt) {
    if (!playing_) return;
    const double runTime = Time::time() - runStart_;
    const double tolerance = 1e-3 * dt;
    // Moving comes before emitting because EmitAt already carries a new particle forward to the
    // present; the other order would move it twice in its first frame.
    Simulate(dt);
    if (emitting_) {
        EmitUntil(runTime + tolerance);
        if (!settings.looping && runTime + tolerance >= settings.duration) emitting_ = false;
    }
    DeliverHits();
    if (!isActiveAndEnabled() || !playing_) return;  // a hit handler turned it off
    // A hit handler may have called Play, in which case emitting_ is true again and the run goes
    // on.
    if (!emitting_ && alive_ == 0) {
        // Cleared before the handlers are told, so that one calling Play starts a run that stays
        // on.
        playing_ = false;
        if (settings.reportStop) NotifyStopped();
    }
}

void ParticleEffect::EmitUntil(double until) {
    const double now = Time::time() - runStart_;
    const double window = settings.looping ? std::numeric_limits<double>::infinity() : settings.duration;
    if (settings.emissionRate > 0) {
        for (;;) {
            // At a rate of 10 with a duration of 0.3, particles fall due at 0, 0.1 and 0.2; the
            // one at 0.3 lies on the end and is left out.
            const double at = static_cast<double>(rateEmitted_) / settings.emissionRate;
            if (at > until || at + kEdge >= window) break;
            EmitAt(at, now);
            // Counts particles due, including those EmitAt drops, so a full pool leaves no
            // backlog.
            ++rateEmitted_;
        }
    }
    // Bursts added to the settings after Play have no counter yet and wait for the next run.
    for (std::size_t i = 0; i < settings.bursts.size() && i < burstCycles_.size(); ++i) {
        const ParticleBurst& burst = settings.bursts[i];
        if (!BurstInRun(burst, settings)) continue;
        for (;;) {
            const int cycle = burstCycles_[i];
            const bool repeats = settings.looping && settings.duration > 0;
            // Looping with a duration of 0 would put every cycle at the same time and never leave
            // this loop, so such a burst fires once.
            if (cycle > 0 && !repeats) break;
            // With a duration of 2 and a burst at 0.5, the cycles fall at 0.5, 2.5 and 4.5 s.
            const double at = cycle * static_cast<double>(settings.duration) + std::max(0.0f, burst.time);
            if (at > until) break;
            for (int n = 0; n < burst.count; ++n) EmitAt(at, now);
            ++burstCycles_[i];
        }
    }
}

void ParticleEffect::EmitAt(double emitTime, double runTime) {
    const float age = static_cast<float>(std::max(0.0, runTime - emitTime));
    if (alive_ >= pool_.size() || age >= settings.lifetime) return;  // full, or gone within the frame
    if (share_ < 1) {
        // Evenly spread: one particle in every 1/share of those due.
        shareCredit_ += share_;
        // At a share of 0.75 the credit runs 0.75, 1.5, 1.25, 1.0, so the first is skipped and the
        // next three are emitted. A share of 0 emits nothing.
        if (shareCredit_ < 1) return;
        shareCredit_ -= 1;
    }
    const std::uint32_t seed = settings.seed;
    // Separate statements fix the order of the draws; as arguments of one call their order would
    // be unspecified.
    const float u1 = ParticleNoise::Unit(seed, noiseIndex_++);
    const float u2 = ParticleNoise::Unit(seed, noiseIndex_++);
    const float u3 = ParticleNoise::Unit(seed, noiseIndex_++);
    const glm::vec3 direction = ConeDirection(transform().forward(), settings.spreadAngle, u1, u2);
    // Maps u3 from 0..1 to -1..1: a variation of 0.2 with u3 at 0.75 gives 1.1 times the start
    // speed.
    const float variation = std::clamp(settings.speedVariation, 0.0f, 1.0f) * (2.0f * u3 - 1.0f);
    const glm::vec3 gravity = PhysicsWorld::gravity() * settings.gravityModifier;

    Particle& p = pool_[alive_++];
    ++emittedTotal_;
    const glm::vec3 origin = transform().position();
    const glm::vec3 launch = direction * (settings.startSpeed * (1.0f + variation));
    p.age = age;
    p.lifetime = settings.lifetime;
    // Catches up on the time since the particle fell due, so several due within one frame are
    // strung out along their paths instead of stacked at the origin.
    p.velocity = launch + gravity * age;
    const glm::vec3 to = origin + launch * age + 0.5f * gravity * age * age;
    if (settings.collides) {
        const auto result =
            ParticleCollisions::Move(PhysicsWorld::Of(scene()), gameObject(), settings, p, origin, to);
        // Noted before the outcome is looked at, so a particle that dies on impact still reports
        // its hit.
        NoteHit(result.hit);
        if (result.outcome == ParticleCollisions::Outcome::Killed) {
            Kill(alive_ - 1);
            return;
        }
    } else {
        p.position = to;
    }
    Paint(p, settings);
}

void ParticleEffect::Simulate(float dt) {
    const glm::vec3 gravity = PhysicsWorld::gravity() * settings.gravityModifier;
    const float tolerance = 1e-3f * dt;
    PhysicsWorld* world = settings.collides ? &PhysicsWorld::Of(scene()) : nullptr;
    for (std::size_t i = 0; i < alive_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age + tolerance >= p.lifetime) {
            // Kill moves the last live particle into slot i. It has not been moved this frame, so
            // i must not advance.
            Kill(i);
            continue;
        }
        const glm::vec3 from = p.position;
        // Velocity is updated first and the new value moves the particle.
        p.velocity += gravity * dt;
        const glm::vec3 to = from + p.velocity * dt;
        if (world) {
            const auto result = ParticleCollisions::Move(*world, gameObject(), settings, p, from, to);
            NoteHit(result.hit);
            if (result.outcome == ParticleCollisions::Outcome::Killed) {
                Kill(i);
                continue;
            }
        } else {
            p.position = to;
        }
        Paint(p, settings);
        ++i;
    }
}

// Needs index below alive_. The order of the particles is not kept, and references to the slot now
// show another particle.
void ParticleEffect::Kill(std::size_t index) {
    pool_[index] = pool_[alive_ - 1];  // the last live particle takes its slot
    --alive_;
}

void ParticleEffect::NoteHit(GameObject* object) {
    if (!object) return;
    for (const Ref<GameObject>& seen : hits_) {
        // An object struck by many particles is listed once per delivery.
        if (seen.get() == object) return;
    }
    hits_.emplace_back(object);
}

void ParticleEffect::DeliverHits() {
    if (hits_.empty()) return;
    delivering_.swap(hits_);  // handlers may play this effect again, which notes new hits
    GameObject& emitter = gameObject();
    for (const Ref<GameObject>& ref : delivering_) {
        GameObject* target = ref.get();
        if (!target || !target->activeInHierarchy()) continue;
        const std::size_t count = target->components().size();  // not those its handlers add
        for (std::size_t i = 0; i < count; ++i) {
            // Fetched by index each time, because a handler that adds components may make the list
            // reallocate.
            Component& c = *target->components()[i];
            if (c.isActiveAndEnabled()) c.OnParticleHit(emitter);
        }
    }
    // Leaves an empty list for the next swap to hand to hits_.
    delivering_.clear();
}

void ParticleEffect::NotifyStopped() {
    GameObject& self = gameObject();
    // Taken before any handler runs, so components added by one are not told about this stop.
    const std::size_t count = self.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *self.components()[i];
        if (c.isActiveAndEnabled()) c.OnEffectStopped();
    }
}

}  // namespace platform
