/*
 * Plays particle effects in a small simulated scene and checks when a run ends, what it emits and
 * how the particles move. Puff fills in the settings, Make puts an effect with them on the
 * fixture's hydrant, and a test then calls Play and steps the world. The StopProbe on the same
 * object collects the times at which it hears of a stop, so tests can compare the effect's own
 * state with that list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/ReducedMotion.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "support/EffectProbes.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;
using platform::ParticleBurst;
using platform::ParticleEffect;
using platform::ParticleSettings;
using platform::Time;
using testing_support::StopProbe;
using testing_support::TestWorld;

// Turns reportStop on, so a test that wants a silent effect has to clear it. A burst is a time in
// the run and a count: {{0, 5}} is five particles at the start.
ParticleSettings Puff(float duration, float lifetime, std::vector<ParticleBurst> bursts, float rate = 0) {
    ParticleSettings s;
    s.duration = duration;
    s.lifetime = lifetime;
    s.bursts = std::move(bursts);
    s.emissionRate = rate;
    s.reportStop = true;
    return s;
}

// Members are built in the order they stand: hydrant needs world and stops needs hydrant, so none
// may move above what it uses.
class ParticleEffectTest : public ::testing::Test {
protected:
    ParticleEffect& Make(ParticleSettings s) { return hydrant.AddComponent<ParticleEffect>(std::move(s)); }
    TestWorld world{0.05f};
    GameObject& hydrant = world.scene().CreateObject("Hydrant");
    StopProbe& stops = hydrant.AddComponent<StopProbe>();
};

struct StopCase {
    const char* name;
    ParticleSettings settings;
    double stopsAfter;  // seconds after Play
    long emitted;
};

class ParticleStopTest : public ParticleEffectTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ParticleStopTest, StopsWhenItsRunIsOverAndTheLastParticleIsGone) {
    const StopCase& c = GetParam();
    ParticleEffect& effect = Make(c.settings);
    // Play then happens at 0.1 s, so a stop time counted from the start of the world instead of
    // from Play would fail.
    world.Step(2);
    const double playedAt = Time::time();
    effect.Play();
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_TRUE(world.RunUntil([&] { return !effect.isPlaying(); }, 10));
    // The tolerance is far below one frame of 0.05 s, so stopping a single frame early or late
    // fails.
    EXPECT_NEAR(Time::time() - playedAt, c.stopsAfter, 1e-6);
    ASSERT_EQ(stops.times.size(), 1u);
    EXPECT_DOUBLE_EQ(stops.times[0], Time::time());  // in the frame it stopped
    EXPECT_EQ(effect.emittedCount(), c.emitted);
    world.Run(2);
    EXPECT_EQ(stops.times.size(), 1u);
}

// The expected stop is the later of the duration and the last particle's death: LateBurst gives
// max(1.0, 0.8 + 0.5) = 1.3, LongParticlesOutliveTheDuration max(1.0, 0 + 2.0) = 2.0. The end of a
// run is exclusive, so a burst at 1.0 of 1.0 s emits nothing, yet a run of zero duration still
// fires its burst at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleStopTest,
    ::testing::Values(StopCase{"ShortParticlesStopAtTheDuration", Puff(1.0f, 0.5f, {{0, 5}}), 1.0, 5},
                      StopCase{"LongParticlesOutliveTheDuration", Puff(1.0f, 2.0f, {{0, 5}}), 2.0, 5},
                      // Ten a second from 0 to 0.9 s; the last dies 0.5 s after it came.
                      StopCase{"SteadyRate", Puff(1.0f, 0.5f, {}, 10), 1.4, 10},
                      StopCase{"LateBurst", Puff(1.0f, 0.5f, {{0.8f, 2}}), 1.3, 2},
                      StopCase{"BurstAtTheEndIsOutsideTheRun", Puff(1.0f, 0.5f, {{1.0f, 2}}), 1.0, 0},
                      StopCase{"ZeroDurationPuff", Puff(0.0f, 0.25f, {{0, 3}}), 0.25, 3},
                      StopCase{"NothingToEmit", Puff(0.5f, 1.0f, {}), 0.5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleEffectTest, WithoutTheFlagItStopsSilently) {
    ParticleSettings s = Puff(0.5f, 0.2f, {{0, 1}});
    s.reportStop = false;
    ParticleEffect& effect = Make(s);
    effect.Play();
    world.Run(1);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(stops.times.empty());
}

TEST_F(ParticleEffectTest, OnlyItsOwnObjectHearsTheStop) {
    GameObject& child = world.scene().CreateObject("Jet", &hydrant);
    StopProbe& childStops = child.AddComponent<StopProbe>();
    GameObject& other = world.scene().CreateObject("Pipe");
    StopProbe& otherStops = other.AddComponent<StopProbe>();
    Make(Puff(0.2f, 0.1f, {{0, 1}})).Play();
    world.Run(1);
    EXPECT_EQ(stops.times.size(), 1u);
    EXPECT_TRUE(childStops.times.empty());
    EXPECT_TRUE(otherStops.times.empty());
}

// The first particle is 0.6 s old at the second Play and lives 0.8 s, so it survives, and the new
// run's burst makes two. The end moves to 1.0 s after the replay; without a restart it would come
// after 0.4 s.
TEST_F(ParticleEffectTest, PlayDuringARunStartsItOverKeepingItsParticles) {
    ParticleEffect& effect = Make(Puff(1.0f, 0.8f, {{0, 1}}));
    effect.Play();
    world.Run(0.6);
    ASSERT_EQ(effect.particles().size(), 1u);
    const double replayedAt = Time::time();
    effect.Play();
    world.Step();
    EXPECT_EQ(effect.particles().size(), 2u);  // the first one is still in the air
    EXPECT_TRUE(world.RunUntil([&] { return !effect.isPlaying(); }, 5));
    EXPECT_NEAR(Time::time() - replayedAt, 1.0, 1e-6);
    EXPECT_EQ(stops.times.size(), 1u);  // one stop, at the end of the second run
}

TEST_F(ParticleEffectTest, LoopingRunsUntilStoppedThenEndsWithItsParticles) {
    ParticleSettings s = Puff(0.5f, 0.3f, {{0, 2}});
    s.looping = true;
    ParticleEffect& effect = Make(s);
    effect.Play();
    world.Run(2.1);  // cycles at 0, 0.5, 1.0, 1.5, 2.0
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_EQ(effect.emittedCount(), 10);
    EXPECT_TRUE(stops.times.empty());
    const double stoppedAt = Time::time();
    // Stop ends the emission but leaves the live particles, and the run lasts until they are gone.
    effect.Stop();
    EXPECT_TRUE(world.RunUntil([&] { return !effect.isPlaying(); }, 5));
    // The burst of 2.0 s dies at 2.3 s.
    EXPECT_NEAR(Time::time() - stoppedAt, 0.2, 1e-6);
    EXPECT_EQ(stops.times.size(), 1u);
}

// Particles that live 5 s would keep the effect playing long after Stop, so Clear removes them.
// The end is noticed only when a frame is stepped, which is why isPlaying is still true right
// after Clear.
TEST_F(ParticleEffectTest, ClearAfterStopEndsItAtTheNextFrame) {
    ParticleEffect& effect = Make(Puff(1.0f, 5.0f, {{0, 3}}));
    effect.Play();
    world.Step(2);
    effect.Stop();
    effect.Clear();
    EXPECT_TRUE(effect.isPlaying());
    world.Step();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(stops.times.size(), 1u);
}

// The 6 particles of the burst that find no room in the pool are dropped and do not count as
// emitted.
TEST_F(ParticleEffectTest, ThePoolCapsTheLiveParticles) {
    ParticleSettings s = Puff(1.0f, 1.0f, {{0, 10}});
    s.maxParticles = 4;
    ParticleEffect& effect = Make(s);
    effect.Play();
    world.Step();
    EXPECT_EQ(effect.particles().size(), 4u);
    EXPECT_EQ(effect.emittedCount(), 4);
}

// Less motion thins an effect to its calm share, spread evenly; one without a share goes whole.
TEST_F(ParticleEffectTest, WhileMotionIsReducedOnlyTheCalmShareIsEmitted) {
    // Set before Play, so the first burst is already thinned: 40 * 0.25 = 10.
    platform::ReducedMotion::Of(world.scene()).SetSystemAsks(true);
    for (const auto& [share, emitted] : {std::pair{0.25f, 10L}, {1.0f, 40L}}) {
        ParticleSettings s = Puff(1.0f, 1.0f, {{0, 40}});
        // Above the burst of 40, so the pool cap cannot be what limits the count.
        s.maxParticles = 100;
        s.calmShare = share;
        GameObject& object = world.scene().CreateObject("Confetti");
        ParticleEffect& effect = object.AddComponent<ParticleEffect>(s);
        effect.Play();
        world.Step();
        EXPECT_EQ(effect.emittedCount(), emitted) << share;
    }
}

TEST_F(ParticleEffectTest, ParticlesFlyAlongTheObjectsForwardAxis) {
    hydrant.transform().SetPosition({1, 2, 3});
    hydrant.transform().SetEulerAngles({0, 90, 0});  // forward is +x
    ParticleSettings s = Puff(1.0f, 2.0f, {{0, 1}});
    // Without spread the direction is exactly forward, so x = 1 + 5 * 1.0 = 6 while y and z stay.
    // Age 1 of a lifetime of 2 is half way, where size and colour are the mean of their start and
    // end values.
    s.spreadAngle = 0;
    s.startSpeed = 5;
    s.startSize = 1;
    s.endSize = 0;
    s.startColour = {1, 0, 0, 1};
    s.endColour = {0, 0, 1, 0};
    ParticleEffect& effect = Make(s);
    effect.Play();
    world.Run(1.0);
    ASSERT_EQ(effect.particles().size(), 1u);
    const platform::Particle& p = effect.particles()[0];
    EXPECT_NEAR(p.age, 1.0f, 1e-4);
    EXPECT_NEAR(p.position.x, 1 + 5.0f, 1e-3);
    EXPECT_NEAR(p.position.y, 2, 1e-3);
    EXPECT_NEAR(p.position.z, 3, 1e-3);
    EXPECT_NEAR(p.size, 0.5f, 1e-4);  // half its life
    EXPECT_NEAR(p.colour.r, 0.5f, 1e-4);
    EXPECT_NEAR(p.colour.b, 0.5f, 1e-4);
    EXPECT_NEAR(p.colour.a, 0.5f, 1e-4);
}

TEST_F(ParticleEffectTest, GravityModifierScalesTheWorldsGravity) {
    ParticleSettings s = Puff(1.0f, 5.0f, {{0, 1}});
    s.startSpeed = 0;
    s.gravityModifier = 0.5f;
    ParticleEffect& effect = Make(s);
    effect.Play();
    world.Run(1.0);
    // The exact fall is 0.25 * 9.81 = 2.45. Frame steps miss it by about half a frame's travel at
    // the final speed, 4.905 * 0.05 / 2 = 0.12, inside the tolerance of 0.245.
    ASSERT_EQ(effect.particles().size(), 1u);
    // Stepped on 0.05 s frames: within a frame's worth of the exact fall of 0.5 * g/2 * t².
    EXPECT_NEAR(effect.particles()[0].position.y, -0.5f * 0.5f * 9.81f, 0.5f * 9.81f * 0.05f);
    // Velocity grows evenly, so the step size adds no error and the tolerance can be tight.
    EXPECT_NEAR(effect.particles()[0].velocity.y, -0.5f * 9.81f, 1e-3);
}

TEST_F(ParticleEffectTest, SpreadKeepsEveryDirectionInsideTheCone) {
    ParticleSettings s = Puff(1.0f, 5.0f, {{0, 50}});
    s.spreadAngle = 30;
    ParticleEffect& effect = Make(s);
    effect.Play();
    world.Step();
    ASSERT_EQ(effect.particles().size(), 50u);
    float widest = 0;
    for (const platform::Particle& p : effect.particles()) {
        // Rounding can put the dot product of two unit vectors slightly above 1, where acos gives
        // NaN, hence the clamp. The object is not turned, so forward is +z.
        const float angle =
            std::acos(std::clamp(glm::dot(glm::normalize(p.velocity), glm::vec3(0, 0, 1)), -1.0f, 1.0f));
        widest = std::max(widest, angle);
    }
    EXPECT_LE(widest, glm::radians(30.0f) + 1e-4f);
    EXPECT_GT(widest, glm::radians(15.0f));  // really spread, not one line
}

TEST_F(ParticleEffectTest, TheSameSeedGivesTheSameParticles) {
    ParticleSettings s = Puff(1.0f, 5.0f, {{0, 5}});
    // Spread and speed variation bring in the random draws; without them the velocities would
    // match whatever the seed.
    s.spreadAngle = 45;
    s.speedVariation = 0.5f;
    ParticleEffect& a = Make(s);
    GameObject& twin = world.scene().CreateObject("Twin");
    ParticleEffect& b = twin.AddComponent<ParticleEffect>(s);
    a.Play();
    b.Play();
    world.Step(3);
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
    }
}

TEST_F(ParticleEffectTest, DrawsNothingFromTheGamesRandomGenerator) {
    platform::Random::InitState(42);
    // The first draw after seeding. Seeding again and drawing once the effect has run shows
    // whether anything drew from the generator in between.
    const int expected = platform::Random::Range(0, 1000000);
    platform::Random::InitState(42);
    ParticleSettings s = Puff(1.0f, 1.0f, {{0, 20}}, 50);
    s.spreadAngle = 90;
    Make(s).Play();
    world.Run(1);
    EXPECT_EQ(platform::Random::Range(0, 1000000), expected);
}

TEST_F(ParticleEffectTest, PlayOnEnableStartsARunWhenTheObjectComesBack) {
    ParticleSettings s = Puff(0.5f, 0.1f, {{0, 1}});
    s.playOnEnable = true;
    ParticleEffect& effect = Make(s);
    // Adding the component to an active object already counts as enabling it, so no Play is
    // needed.
    EXPECT_TRUE(effect.isPlaying());
    world.Run(1);
    EXPECT_FALSE(effect.isPlaying());
    hydrant.SetActive(false);
    hydrant.SetActive(true);
    EXPECT_TRUE(effect.isPlaying());
}

TEST_F(ParticleEffectTest, DeactivatingEndsTheRunAtOnceWithoutAStop) {
    ParticleEffect& effect = Make(Puff(1.0f, 1.0f, {{0, 5}}));
    effect.Play();
    world.Step(3);
    hydrant.SetActive(false);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(effect.particles().empty());
    effect.Play();  // an inactive effect shows nothing
    EXPECT_FALSE(effect.isPlaying());
    // The Play refused while inactive is not kept for later: reactivating the object leaves the
    // effect idle.
    world.Run(2);
    hydrant.SetActive(true);
    world.Run(2);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(stops.times.empty());
}

TEST_F(ParticleEffectTest, DestroyedMidRunGoesQuietly) {
    struct StopCount : platform::Component {  // the count outlives the object
        explicit StopCount(int& n) : n(n) {}
        int& n;
        void OnEffectStopped() override { ++n; }
    };
    int leakStops = 0;
    GameObject& leak = world.scene().CreateObject("Leak");
    leak.AddComponent<StopCount>(leakStops);
    // A Ref turns false once its target is destroyed, where a plain reference would dangle.
    platform::Ref<ParticleEffect> effect = &leak.AddComponent<ParticleEffect>(Puff(1.0f, 1.0f, {{0, 5}}, 20));
    effect->Play();
    world.Step(5);
    platform::Destroy(leak);
    world.Step();
    EXPECT_FALSE(effect);
    world.Run(3);  // the effects phase no longer sees it (AddressSanitizer would say)
    EXPECT_EQ(leakStops, 0);
    ParticleEffect& next = Make(Puff(0.2f, 0.1f, {{0, 1}}));
    next.Play();
    world.Run(1);
    EXPECT_EQ(stops.times.size(), 1u);
}

TEST_F(ParticleEffectTest, StopHandlerMayPlayItAgain) {
    // Two replays on top of the first run make three. The effect is looked up when the stop
    // arrives, since this component is added before the effect exists.
    struct Replay : platform::Component {
        int left = 2;
        void OnEffectStopped() override {
            if (left-- > 0) gameObject().GetComponent<ParticleEffect>()->Play();
        }
    };
    hydrant.AddComponent<Replay>();
    ParticleEffect& effect = Make(Puff(0.5f, 0.1f, {{0, 1}}));
    effect.Play();
    world.Run(3);
    ASSERT_EQ(stops.times.size(), 3u);
    EXPECT_NEAR(stops.times[0], 0.5, 1e-6);
    EXPECT_NEAR(stops.times[1], 1.0, 1e-6);  // each run starts in the frame the last one stopped
    EXPECT_NEAR(stops.times[2], 1.5, 1e-6);
    // Play does not reset the count: one particle from each of the three runs.
    EXPECT_EQ(effect.emittedCount(), 3);
}

TEST_F(ParticleEffectTest, StopHandlerMayDestroyItsObject) {
    struct DestroyOnStop : platform::Component {
        void OnEffectStopped() override { platform::Destroy(gameObject()); }
    };
    hydrant.AddComponent<DestroyOnStop>();
    Make(Puff(0.2f, 0.1f, {{0, 1}})).Play();
    world.Run(1);
    // hydrant and stops refer to destroyed objects by now, so the outcome is read from the scene.
    EXPECT_EQ(world.scene().Find("Hydrant"), nullptr);
}

}  // namespace
