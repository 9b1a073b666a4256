#include <gtest/gtest.h>

#include <functional>

#include "app/AutoplayBands.hpp"
#include "app/AutoplayPilot.hpp"
#include "app/AutoplayVision.hpp"
#include "app/LevelTable.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/RigidbodyConstraints.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;

// A pilot walking a stand-in player (a box 0.8 x 2 x 0.8, feet on the road, no body of its own)
// along +z on a small street, with what it sees coming from real physics queries.
class PilotStreet : public ::testing::Test {
protected:
    static constexpr float kSpeed = 4;

    GameObject& Enemy(glm::vec3 at, glm::vec3 size, bool trigger = false) {
        GameObject& object = world.scene().CreateObject("enemy");
        object.SetTag("enemy");
        object.transform().SetPosition(at);
        object.AddComponent<platform::BoxCollider>(size).SetTrigger(trigger);
        return object;
    }
    platform::Rigidbody& Glide(GameObject& object, glm::vec3 velocity) {
        auto& body = object.AddComponent<platform::Rigidbody>();
        body.SetUseGravity(false);
        body.SetConstraints(platform::RigidbodyConstraints::FreezePositionY |
                            platform::RigidbodyConstraints::FreezeRotation);
        body.SetVelocity(velocity);
        return body;
    }

    // Plays until the player passes `goal` or `limit` seconds go by; `each` runs every frame
    // first (it moves the street's hazards). Counts frames spent touching an enemy.
    void Play(float goal, double limit, const std::function<void(double)>& each = {}) {
        const double end = platform::Time::time() + limit;
        while (z < goal && platform::Time::time() < end) {
            world.Step();
            const double now = platform::Time::time();
            if (each) each(now);
            if (held) z += kSpeed * world.dt();  // a walk step lands in the next frame
            if (Touching()) ++touchingFrames;
            app::PilotView view;
            view.z = z;
            view.speed = kSpeed;
            view.time = static_cast<float>(now);
            view.frameStep = world.dt();
            vision.Look(world.scene(), glm::vec3(0, 1, z), view.time);
            bands.Observe(vision.shapes(), view.lane, view.time);
            held = pilot.Decide(view, vision.shapes(), bands);
            if (!held) waitedSeconds += world.dt();
        }
    }
    bool Touching() const {
        for (const app::SeenShape& shape : vision.shapes()) {
            if (shape.min.x < 0.4f && shape.max.x > -0.4f && shape.min.y < 2 && shape.max.y > 0 &&
                shape.min.z < z + 0.4f && shape.max.z > z - 0.4f)
                return true;
        }
        return false;
    }

    testing_support::TestWorld world;
    app::AutoplayVision vision;
    app::AutoplayBands bands;
    app::AutoplayPilot pilot;
    float z = 1;
    bool held = false;
    int touchingFrames = 0;
    double waitedSeconds = 0;
};

TEST_F(PilotStreet, WalksAnEmptyStreetWithoutStopping) {
    Play(30, 10);
    EXPECT_GE(z, 30);
    EXPECT_LT(waitedSeconds, 0.1);
}

// Boxes glide across the way one after another, the first timed to meet the player at the
// lane: the player waits for each to pass.
TEST_F(PilotStreet, LetsCrossingTrafficPassFirst) {
    struct Case {
        float speed;
        float gap;  // seconds between two crossers
    };
    for (const Case c : {Case{3, 2.5f}, Case{7, 1.5f}, Case{9, 3}}) {
        SCOPED_TRACE(c.speed);
        const float startX = -c.speed * 1.4f;  // at the centre line when the player reaches it
        GameObject* crosser =
            &Glide(Enemy(glm::vec3(startX, 1, z + 6), glm::vec3(1.6f, 2, 1.6f)), glm::vec3(c.speed, 0, 0))
                 .gameObject();
        double lastSent = platform::Time::time();
        const float lane = z + 6;
        Play(lane + 4, 20, [&](double now) {
            if (now - lastSent >= c.gap) {
                crosser->transform().SetPosition(glm::vec3(startX, 1, lane));
                lastSent = now;
            }
        });
        EXPECT_GE(z, lane + 4);
        EXPECT_EQ(touchingFrames, 0);
        EXPECT_GT(waitedSeconds, 0);
        platform::Destroy(*crosser);
        world.Step();
        touchingFrames = 0;
        waitedSeconds = 0;
    }
}

// A volume across the way switches on and off without warning: the player learns where it
// is, waits at its edge and crosses just after it goes off.
TEST_F(PilotStreet, CrossesAnIntermittentVolumeJustAfterItGoesOff) {
    GameObject& jet = Enemy(glm::vec3(-2, 1, 8), glm::vec3(8, 2, 1.2f), true);
    Play(14, 30, [&](double now) {
        const double phase = std::fmod(now, 4.0);
        jet.SetActive(phase >= 1 && phase < 3);
    });
    EXPECT_GE(z, 14);
    EXPECT_EQ(touchingFrames, 0);
}

// A heavy thing rests on the way and is lifted off now and then (a pile driver): the player
// waits while it lies there and goes once it has lifted.
TEST_F(PilotStreet, GoesUnderALiftedWeightOnlyAfterItLifts) {
    GameObject& weight = Enemy(glm::vec3(0, 0.75f, 8), glm::vec3(2.2f, 1.5f, 1.6f));
    Play(14, 30, [&](double now) {
        const double phase = std::fmod(now, 5.0);
        const float height = phase < 3 ? 0.75f : 0.75f + static_cast<float>(phase - 3) * 12;
        weight.transform().SetPosition(glm::vec3(0, height, 8));
    });
    EXPECT_GE(z, 14);
    EXPECT_EQ(touchingFrames, 0);
    EXPECT_GT(waitedSeconds, 1);
}

// A still body right beside the way might pull out; the player waits for it to move, and it
// crosses behind it once it has gone by.
TEST_F(PilotStreet, WaitsForAParkedBodyBesideTheWay) {
    GameObject& car = Enemy(glm::vec3(-3.5f, 0.6f, 8), glm::vec3(4, 1.2f, 1.8f));
    platform::Rigidbody& body = Glide(car, glm::vec3(0));
    bool pulledOut = false;
    Play(14, 30, [&](double now) {
        if (now > 4 && !pulledOut) {
            body.SetVelocity(glm::vec3(6, 0, 0));
            pulledOut = true;
        }
    });
    EXPECT_GE(z, 14);
    EXPECT_EQ(touchingFrames, 0);
    EXPECT_TRUE(pulledOut);
}

// Beside the way and never moving: after a long wait with nothing happening it goes on.
TEST_F(PilotStreet, GoesOnPastAStillBodyAfterAPatientWait) {
    GameObject& post = Enemy(glm::vec3(-2, 1, 8), glm::vec3(1, 2, 1));
    Glide(post, glm::vec3(0));
    Play(14, 30);
    EXPECT_GE(z, 14);
    EXPECT_EQ(touchingFrames, 0);
    EXPECT_GE(waitedSeconds, app::AutoplayPilot::kPatience - 0.1);
}

TEST(LevelTable, PrintsOneRowPerLevelAndTotals) {
    app::LevelTable table;
    table.Add({3, 1, true, 12.5, 1, 1, 70});
    table.Add({4, 1, false, 20.25, 1, 0, 70});
    const std::string text = table.Text();
    EXPECT_NE(text.find("level  blocks  result"), std::string::npos);
    EXPECT_NE(text.find("    3       1  won         12.50         1        1        70\n"),
              std::string::npos);
    EXPECT_NE(text.find("    4       1  lost        20.25         1        0        70\n"),
              std::string::npos);
    EXPECT_NE(text.find("total: 2 levels, 1 won, 1 lost, 32.75 s of play, 2 contacts, 1 revives, 70 coins\n"),
              std::string::npos);
}

}  // namespace
