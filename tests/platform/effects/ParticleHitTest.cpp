/*
 * Fires particles along +z at a box wall and checks which components are told of a hit, how often
 * and when. A test typically builds the wall, puts a probe on it, adds an emitter, calls Play and
 * then steps the world; the probe collects the reports that the simulation delivers to the struck
 * object, and the assertions read them afterwards. Speed, wall position and frame length are
 * shared by the tests, so changing one of them shifts the expected times and distances throughout.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "support/EffectProbes.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::ParticleEffect;
using platform::ParticleHitResponse;
using platform::ParticleSettings;
using testing_support::HitProbe;
using testing_support::StopProbe;
using testing_support::TestWorld;

// A jet along +z: one particle a frame at 0.05 s frames, 0.5 units apart.
ParticleSettings Jet() {
    ParticleSettings s;
    // One second at 20 a second gives the 20 particles the tests count. A lifetime of 2 s is far
    // longer than the 0.275 s flight to the wall, so a particle that vanishes there was stopped by
    // the collider, not by age.
    s.duration = 1.0f;
    s.emissionRate = 20;
    s.lifetime = 2.0f;
    s.startSpeed = 10;
    s.spreadAngle = 0;
    s.collides = true;
    s.reportStop = true;
    return s;
}

// Particles hit the wall's face at z = 2.75.
constexpr float kWallFace = 2.75f;

class ParticleHitTest : public ::testing::Test {
protected:
    // The box is 0.5 deep around z = 3, so it spans 2.75 to 3.25. Tests that want proof of a
    // particle beyond it compare with 3.5, clear of the far face.
    GameObject& Wall(const char* name = "Player", GameObject* parent = nullptr) {
        GameObject& wall = world.scene().CreateObject(name, parent);
        wall.transform().SetPosition({0, 0, 3});
        wall.AddComponent<BoxCollider>(glm::vec3(4, 4, 0.5f));
        return wall;
    }
    // Takes the settings by value, so one set can be given to several emitters. The tests call
    // Play themselves, after any further components have been added to the emitter's object.
    ParticleEffect& Emitter(ParticleSettings s, const char* name = "Hydrant") {
        GameObject& o = world.scene().CreateObject(name);
        return o.AddComponent<ParticleEffect>(std::move(s));
    }
    // With no live particles this returns -1e9: an upper-bound check then passes trivially, while
    // a check that something got past the wall fails, as it should.
    static float FarthestZ(const ParticleEffect& effect) {
        float z = -1e9f;
        for (const platform::Particle& p : effect.particles()) z = std::max(z, p.position.z);
        return z;
    }
    // A set drops equal times, so its size is the number of distinct frames in which reports came.
    static std::set<double> Times(const HitProbe& probe) {
        std::set<double> times;
        for (const auto& hit : probe.hits) times.insert(hit.time);
        return times;
    }

    TestWorld world{0.05f};
};

// Emission is one particle a frame, so the 20 hits fall in 20 different frames. That matters
// because hits sharing a frame are merged into one report, and the count would come out lower.
TEST_F(ParticleHitTest, EachParticleThatHitsIsReportedOnceNamingTheEmitter) {
    GameObject& wall = Wall();
    HitProbe& probe = wall.AddComponent<HitProbe>();
    ParticleEffect& jet = Emitter(Jet());
    jet.Play();
    world.Run(3);
    EXPECT_FALSE(jet.isPlaying());
    EXPECT_EQ(jet.emittedCount(), 20);
    ASSERT_EQ(probe.hits.size(), 20u);  // each particle died on the wall and said so once
    EXPECT_EQ(Times(probe).size(), 20u);
    for (const auto& hit : probe.hits) {
        EXPECT_EQ(hit.emitterObject, &jet.gameObject());
        EXPECT_EQ(hit.emitter, "Hydrant");
    }
    // The first reaches the wall 0.275 s after it left: in the frame at 0.3 s.
    EXPECT_NEAR(probe.hits.front().time, 0.3, 1e-6);
}

// Thirty frames are 1.5 s, enough for the last particles, emitted near 1 s, to arrive too. The
// check runs after every step because a particle that slipped through for a single frame would be
// missed by one look at the end.
TEST_F(ParticleHitTest, KilledParticlesNeverPassTheWall) {
    Wall();
    ParticleEffect& jet = Emitter(Jet());
    jet.Play();
    for (int i = 0; i < 30; ++i) {
        world.Step();
        EXPECT_LE(FarthestZ(jet), kWallFace + 1e-3f);
    }
}

// With no spread, the ten particles of the burst at time 0 travel together and strike in the same
// frame. The steady emission is switched off so that no later particle adds a report of its own.
TEST_F(ParticleHitTest, ManyParticlesStrikingInOneFrameMakeOneReport) {
    GameObject& wall = Wall();
    HitProbe& probe = wall.AddComponent<HitProbe>();
    ParticleSettings s = Jet();
    s.emissionRate = 0;
    s.bursts = {{0, 10}};
    Emitter(s).Play();
    world.Run(1);
    ASSERT_EQ(probe.hits.size(), 1u);
}

// Merging is per emitter: six particles strike in one frame, three from each, and give two
// reports. The order of the names is checked as well, Left having been created and started first.
TEST_F(ParticleHitTest, EveryEmitterReportsForItself) {
    GameObject& wall = Wall();
    HitProbe& probe = wall.AddComponent<HitProbe>();
    ParticleSettings s = Jet();
    s.emissionRate = 0;
    s.bursts = {{0, 3}};
    Emitter(s, "Left").Play();
    Emitter(s, "Right").Play();
    world.Run(1);
    ASSERT_EQ(probe.hits.size(), 2u);
    EXPECT_EQ(probe.hits[0].time, probe.hits[1].time);
    EXPECT_EQ(probe.hits[0].emitter, "Left");
    EXPECT_EQ(probe.hits[1].emitter, "Right");
}

// After 1 s the first particle has flown about 10 units and, with 2 s to live, still exists, so it
// must be found behind the wall.
TEST_F(ParticleHitTest, WithoutCollisionsParticlesPassThrough) {
    GameObject& wall = Wall();
    HitProbe& probe = wall.AddComponent<HitProbe>();
    ParticleSettings s = Jet();
    s.collides = false;
    ParticleEffect& jet = Emitter(s);
    jet.Play();
    world.Run(1);
    EXPECT_GT(FarthestZ(jet), 3.5f);
    EXPECT_TRUE(probe.hits.empty());
}

// The particle meets the wall at 0.275 s with speed 10 and leaves with 10 x 0.5 = 5 towards the
// emitter. By 0.5 s it is well in front of the wall and moving away, so a second report would mean
// that the same contact was counted twice.
TEST_F(ParticleHitTest, BouncingParticlesTurnBackAndLiveOn) {
    GameObject& wall = Wall();
    HitProbe& probe = wall.AddComponent<HitProbe>();
    ParticleSettings s = Jet();
    s.emissionRate = 0;
    s.bursts = {{0, 1}};
    s.onHit = ParticleHitResponse::Bounce;
    s.bounciness = 0.5f;
    ParticleEffect& jet = Emitter(s);
    jet.Play();
    world.Run(0.5);
    ASSERT_EQ(jet.particles().size(), 1u);
    const platform::Particle& p = jet.particles()[0];
    EXPECT_NEAR(p.velocity.z, -5.0f, 1e-3);  // half its speed, backwards
    EXPECT_LT(p.position.z, kWallFace);
    EXPECT_EQ(probe.hits.size(), 1u);
}

// The door has the collider and its parent has the rigidbody. The report goes to the door alone
// and is not passed up to the body it belongs to.
TEST_F(ParticleHitTest, TheObjectThatCarriesTheColliderIsTheOneTold) {
    GameObject& car = world.scene().CreateObject("Car");
    car.AddComponent<platform::Rigidbody>().SetKinematic(true);
    HitProbe& carProbe = car.AddComponent<HitProbe>();
    GameObject& door = Wall("Door", &car);
    HitProbe& doorProbe = door.AddComponent<HitProbe>();
    ParticleSettings s = Jet();
    s.emissionRate = 0;
    s.bursts = {{0, 1}};
    Emitter(s).Play();
    world.Run(1);
    EXPECT_EQ(doorProbe.hits.size(), 1u);
    EXPECT_TRUE(carProbe.hits.empty());
}

// The name becomes part of the generated test's name, so it must be unique and free of spaces and
// punctuation.
struct TriggerCase {
    const char* name;
    bool collidesWithTriggers;
    std::size_t hits;
};

class ParticleTriggerTest : public ParticleHitTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(ParticleTriggerTest, TriggerVolumesCountOnlyWhenAsked) {
    GameObject& zone = Wall("Zone");
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    HitProbe& probe = zone.AddComponent<HitProbe>();
    ParticleSettings s = Jet();
    s.emissionRate = 0;
    s.bursts = {{0, 1}};
    s.collidesWithTriggers = GetParam().collidesWithTriggers;
    Emitter(s).Play();
    world.Run(1);
    EXPECT_EQ(probe.hits.size(), GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleTriggerTest,
                         ::testing::Values(TriggerCase{"Ignored", false, 0}, TriggerCase{"Counted", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleHitTest, TheEmittersOwnCollidersDoNotStopItsParticles) {
    GameObject& wall = Wall();
    HitProbe& wallProbe = wall.AddComponent<HitProbe>();
    ParticleSettings s = Jet();
    s.emissionRate = 0;
    s.bursts = {{0, 1}};
    ParticleEffect& jet = Emitter(s);
    GameObject& hydrant = jet.gameObject();
    hydrant.AddComponent<BoxCollider>(glm::vec3(1, 1, 1));  // the particles start inside it
    HitProbe& ownProbe = hydrant.AddComponent<HitProbe>();
    GameObject& cap = world.scene().CreateObject("Cap", &hydrant);
    cap.transform().SetLocalPosition({0, 0, 1});
    cap.AddComponent<BoxCollider>(glm::vec3(1, 1, 0.2f));  // and then pass through this
    jet.Play();
    world.Run(1);
    EXPECT_EQ(wallProbe.hits.size(), 1u);
    EXPECT_TRUE(ownProbe.hits.empty());
}

TEST_F(ParticleHitTest, ATargetThatDestroysItselfOnAHitIsGoneForTheRest) {
    // Counts live outside: the components go with their object.
    struct Counter : platform::Component {
        explicit Counter(int& count, bool destroy) : count(count), destroy(destroy) {}
        int& count;
        bool destroy;
        void OnParticleHit(GameObject&) override {
            ++count;
            // The destruction must not cut short the delivery in progress: the second Counter on
            // the same object still has to be called for this hit.
            if (destroy) platform::Destroy(gameObject());
        }
    };
    int destroyerHits = 0, laterHits = 0;
    GameObject& wall = Wall();
    wall.AddComponent<Counter>(destroyerHits, true);
    wall.AddComponent<Counter>(laterHits, false);  // after the one that destroys: still told
    ParticleEffect& jet = Emitter(Jet());
    jet.Play();
    // Ends with the frame of the first hit, 0.3 s, so both counters have been called exactly once
    // before the wall's absence is tested.
    world.Run(0.3);
    EXPECT_EQ(destroyerHits, 1);
    EXPECT_EQ(laterHits, 1);
    world.Run(1);  // the wall is gone: particles fly on
    EXPECT_EQ(destroyerHits, 1);
    EXPECT_GT(FarthestZ(jet), 3.5f);
}

// Switching off happens from inside the emitter's own hit delivery, so the simulation must cope
// with losing its particles at that moment. The first hit at 0.3 s comes before the 1 s duration
// is over, so an ordinary end cannot hide the result. Although reportStop is set, no stop is
// reported for an emitter that was deactivated.
TEST_F(ParticleHitTest, AHitHandlerMaySwitchTheEmitterOff) {
    struct SwitchOff : platform::Component {
        void OnParticleHit(GameObject& emitter) override { emitter.SetActive(false); }
    };
    GameObject& wall = Wall();
    wall.AddComponent<SwitchOff>();
    ParticleEffect& jet = Emitter(Jet());
    StopProbe& stops = jet.gameObject().AddComponent<StopProbe>();
    jet.Play();
    world.Run(2);
    EXPECT_FALSE(jet.isPlaying());
    EXPECT_TRUE(jet.particles().empty());
    EXPECT_TRUE(stops.times.empty());
}

TEST_F(ParticleHitTest, AnInactiveTargetIsNotHit) {
    GameObject& wall = Wall();
    HitProbe& probe = wall.AddComponent<HitProbe>();
    // Deactivated with its collider and probe already attached, so only the inactive state can
    // explain the missing hit.
    wall.SetActive(false);
    ParticleEffect& jet = Emitter(Jet());
    jet.Play();
    world.Run(1);
    EXPECT_TRUE(probe.hits.empty());
    EXPECT_GT(FarthestZ(jet), 3.5f);
}

}  // namespace
