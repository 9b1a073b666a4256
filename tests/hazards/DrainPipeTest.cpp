/*
 * Runs one drain pipe for 120 seconds of game time and samples its collider object after every
 * frame. Changes in that object's active flag become start and end times, and the spout lengths
 * and pauses are worked out from those two lists afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "hazards/DrainPipe.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;
using testing_support::HazardKit;

TEST(DrainPipeTest, ItSpoutsForTheEffectsLengthThenPausesTwoToFourSeconds) {
    testing_support::TestWorld world;
    HazardKit kit(world.scene());
    GameObject& obj = kit.Object("DrainPipe");
    platform::ParticleSettings settings;
    settings.duration = 1.5f;
    settings.lifetime = 0.2f;
    auto& water = obj.AddComponent<platform::ParticleEffect>(settings);
    GameObject& stream = kit.Object("Stream", glm::vec3(0), "enemy");
    stream.SetActive(false);
    auto& pipe = obj.AddComponent<game::DrainPipe>();
    pipe.water = &water;
    pipe.water_collider = &stream;

    std::vector<double> starts;
    std::vector<double> ends;
    bool was = false;
    long plays = 0;
    bool wasPlaying = false;
    // The slowest cycle is 1.5 + 4 = 5.5 seconds, so 120 seconds hold at least 21 spouts, well
    // above the 15 demanded below.
    while (platform::Time::time() < 120) {
        world.Step();
        const bool now = stream.activeSelf();
        if (now && !was) starts.push_back(platform::Time::time());
        if (!now && was) ends.push_back(platform::Time::time());
        if (water.isPlaying() && !wasPlaying) ++plays;
        wasPlaying = water.isPlaying();
        was = now;
    }
    ASSERT_GT(starts.size(), 15u);
    EXPECT_NEAR(starts[0], world.dt(), 1e-6);
    std::set<int> pauses;
    // The run may stop in mid-spout, leaving one start more than ends, so the loop is bounded by
    // the ends.
    for (std::size_t k = 0; k < ends.size(); ++k) {
        EXPECT_NEAR(ends[k] - starts[k], 1.5, 1.5 * world.dt()) << "cycle " << k;
        if (k + 1 < starts.size()) {
            const double pause = starts[k + 1] - ends[k];
            // Pauses must be whole seconds to within 1.5 frames; one measured as 2.99 goes into
            // the set as 3.
            EXPECT_NEAR(pause, std::round(pause), 1.5 * world.dt());
            pauses.insert(static_cast<int>(std::round(pause)));
        }
    }
    EXPECT_EQ(pauses, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(static_cast<std::size_t>(plays), starts.size()) << "one stream per spout";
}

}  // namespace
