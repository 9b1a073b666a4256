/*
 * Times how long a hammer takes to be thrown after the street is built and after hazards enter its
 * low or high zone. Throws are seen through the body's velocity, which tests set to zero
 * beforehand and then watch for kThrowUp or kThrowBack. The hammer throws itself once at the
 * start, so tests about reports first run 1.6 seconds to get past that throw's longest delay of
 * 1.5.
 */
#include <gtest/gtest.h>

#include "hazards/Hammer.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::TrigStatus;
using platform::GameObject;
using testing_support::HazardKit;

class HammerTest : public ::testing::Test {
protected:
    HammerTest() : kit(world.scene()) {
        low = &kit.Zone("HammerLow");
        high = &kit.Zone("HammerHigh");
        platform::ParticleSettings burst;
        burst.duration = 0.3f;
        explosion = &kit.Object("Explosion").AddComponent<platform::ParticleEffect>(burst);
        kit.Built("Hammer", [this](GameObject& obj) {
            obj.SetTag("enemy");
            body = &obj.AddComponent<platform::Rigidbody>();
            // Without gravity the velocity keeps exactly the value a throw gave it, which the
            // comparisons in these tests rely on.
            body->SetUseGravity(false);
            hammer = &obj.AddComponent<game::Hammer>();
            hammer->trigger1 = low;
            hammer->trigger2 = high;
            hammer->explosion = explosion;
        });
    }

    // Seconds until the hammer's velocity becomes `v`; negative when it does not within `limit`.
    double TimeUntilVelocity(glm::vec3 v, double limit = 3) {
        // A failed wait gives -1, which cannot pass the lower bound of 0.2 seconds and serves
        // elsewhere as proof that no throw came.
        const double from = platform::Time::time();
        if (!world.RunUntil([&] { return glm::distance(body->velocity(), v) < 1e-4f; }, limit)) return -1;
        return platform::Time::time() - from;
    }

    testing_support::TestWorld world;
    HazardKit kit;
    game::Trigger* low = nullptr;
    game::Trigger* high = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::ParticleEffect* explosion = nullptr;
    game::Hammer* hammer = nullptr;
};

TEST_F(HammerTest, ItIsThrownUpOnceZeroPointTwoToOnePointFiveSecondsAfterTheStreetIsBuilt) {
    const double after = TimeUntilVelocity(game::Hammer::kThrowUp);
    EXPECT_GE(after, 0.2 - 1e-6);
    EXPECT_LE(after, 1.5 + 2 * world.dt());
    // The first throw's velocity would otherwise still match; from zero, a match within the next 5
    // seconds can come only from a second throw.
    body->SetVelocity(glm::vec3(0));
    EXPECT_LT(TimeUntilVelocity(game::Hammer::kThrowUp, 5), 0) << "only once";
}

TEST_F(HammerTest, EnteringHazardsThrowItAfterADelayOfZeroPointTwoToOnePointFiveSeconds) {
    world.Run(1.6);  // the first throw is over
    GameObject& anyEnemy = kit.Body("Car", "enemy");
    struct Case {
        const char* what;
        game::Trigger* zone;
        glm::vec3 throwTo;
        bool explodes;
    };
    for (const Case& c : {Case{"low zone", low, game::Hammer::kThrowUp, true},
                          Case{"high zone", high, game::Hammer::kThrowBack, false}}) {
        for (int k = 0; k < 10; ++k) {
            // Velocity and explosion are both reset each round, since a leftover from the round
            // before would look like the result of the new report.
            body->SetVelocity(glm::vec3(0));
            explosion->Stop();
            explosion->Clear();
            world.Step(2);
            HazardKit::Report(*c.zone, TrigStatus::enter, anyEnemy);
            // Checked before any further frame: the explosion starts with the report, while the
            // throw follows after its delay.
            EXPECT_EQ(explosion->isPlaying(), c.explodes) << c.what;
            const double after = TimeUntilVelocity(c.throwTo);
            EXPECT_GE(after, 0.2 - 1e-6) << c.what;
            EXPECT_LE(after, 1.5 + 2 * world.dt()) << c.what;
        }
    }
}

TEST_F(HammerTest, LeavingAndUntaggedBodiesChangeNothing) {
    world.Run(1.6);
    body->SetVelocity(glm::vec3(0));
    GameObject& enemy = kit.Body("Car", "enemy");
    // The capital letter makes this a different tag, so the walker does not count as a hazard.
    GameObject& walker = kit.Body("Walker", "Enemy");
    for (game::Trigger* zone : {low, high}) {
        HazardKit::Report(*zone, TrigStatus::exit, enemy);
        HazardKit::Report(*zone, TrigStatus::enter, walker);
    }
    EXPECT_FALSE(explosion->isPlaying());
    // Longer than the greatest delay of 1.5 seconds, so a throw wrongly started by one of these
    // reports would have happened by now.
    world.Run(2);
    EXPECT_EQ(body->velocity(), glm::vec3(0));
}

TEST_F(HammerTest, OfTwoQuickReportsTheThrowThatEndsLastStays) {
    world.Run(1.6);
    GameObject& enemy = kit.Body("Car", "enemy");
    int up = 0;
    int back = 0;
    for (int k = 0; k < 20; ++k) {
        body->SetVelocity(glm::vec3(0));
        // Both reports fall in the same frame but draw their own delays, so either throw may come
        // last. With 0.4 seconds for low and 1.1 for high, the hammer goes up first and ends with
        // kThrowBack.
        HazardKit::Report(*low, TrigStatus::enter, enemy);
        HazardKit::Report(*high, TrigStatus::enter, enemy);
        glm::vec3 lastSet(0);
        for (double t = 0; t < 1.6; t += world.dt()) {
            const glm::vec3 before = body->velocity();
            world.Step();
            // Any change between two frames is a throw, so after 1.6 seconds lastSet holds the
            // latest one.
            if (body->velocity() != before) lastSet = body->velocity();
        }
        EXPECT_EQ(body->velocity(), lastSet);
        if (lastSet == game::Hammer::kThrowUp) ++up;
        if (lastSet == game::Hammer::kThrowBack) ++back;
    }
    // If either order is equally likely, 20 rounds ending the same way happen about once in half a
    // million runs.
    EXPECT_GT(up, 0);
    EXPECT_GT(back, 0);
    // Each round must end in one of the two throws, with neither lost nor blended into another
    // velocity.
    EXPECT_EQ(up + back, 20);
}

}  // namespace
