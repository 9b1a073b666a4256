/*
 * Measures when hydrants switch their jet volume on and off, for effects shorter and longer than
 * the period between leaks. MakeHydrant wires a hydrant to its effect and volume, and LeakStarts
 * steps the world while turning changes of the volume's active flag into times. The period is
 * drawn by the hydrant itself, so tests read it after the first frame and compare the measured
 * times with it.
 */
#include <gtest/gtest.h>

#include <set>

#include "hazards/FireHyrant.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;
using testing_support::HazardKit;

struct Hydrant {
    game::FireHyrant* hydrant;
    platform::ParticleEffect* jet;
    GameObject* volume;
};

// The volume starts inactive, so the first leak shows up as a change from off to on. The returned
// pointers refer to objects in the kit's scene, so they must not be used after the world is gone.
Hydrant MakeHydrant(HazardKit& kit, float effectSeconds) {
    GameObject& obj = kit.Object("Hydrant");
    platform::ParticleSettings settings;
    settings.duration = effectSeconds;
    settings.lifetime = 0.1f;
    auto& jet = obj.AddComponent<platform::ParticleEffect>(settings);
    GameObject& volume = kit.Object("Jet", glm::vec3(0), "enemy");
    volume.SetActive(false);
    auto& hydrant = obj.AddComponent<game::FireHyrant>();
    hydrant.waterleak = &jet;
    hydrant.p_collider = &volume;
    return {&hydrant, &jet, &volume};
}

// Game times at which the jet's volume became active, over `seconds`.
std::vector<double> LeakStarts(testing_support::TestWorld& world, const Hydrant& h, double seconds,
                               std::vector<double>* ends = nullptr) {
    std::vector<double> starts;
    // Starting from the current state keeps a volume that is already on from being counted as a
    // new start.
    bool was = h.volume->activeSelf();
    const double end = platform::Time::time() + seconds;
    while (platform::Time::time() < end) {
        world.Step();
        const bool now = h.volume->activeSelf();
        if (now && !was) starts.push_back(platform::Time::time());
        if (!now && was && ends) ends->push_back(platform::Time::time());
        was = now;
    }
    return starts;
}

TEST(FireHyrantTest, ItLeaksOnceEveryPeriodOrBackToBackWhenTheEffectOutlastsIt) {
    struct Case {
        const char* what;
        float effect;
    };
    // The two effects lie on either side of the possible periods: 1.5 is below the shortest, 4,
    // and 7.5 is above the longest, 6.
    for (const Case& c : {Case{"short jet", 1.5f}, Case{"jet longer than any period", 7.5f}}) {
        testing_support::TestWorld world;
        HazardKit kit(world.scene());
        Hydrant h = MakeHydrant(kit, c.effect);
        std::vector<double> ends;
        const std::vector<double> starts = LeakStarts(world, h, 60, &ends);
        const int period = h.hydrant->period();
        ASSERT_GE(period, 4);
        ASSERT_LE(period, 6);
        ASSERT_GT(starts.size(), 3u) << c.what;
        EXPECT_NEAR(starts[0], world.dt(), 1e-6) << c.what << ": the first leak is in the first frame";
        // The last leak may still be running when the time is up. A leak that has a successor must
        // have ended, so ends[k] exists for each k visited here.
        for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
            EXPECT_NEAR(ends[k] - starts[k], c.effect, 1.5 * world.dt())
                << c.what << ": volume on for the jet";
        }
        if (c.effect < static_cast<float>(period)) {
            for (std::size_t k = 1; k < starts.size(); ++k) {
                // The period runs from start to start and includes the jet: with a period of 4 and
                // a 1.5 second effect the volume is off for about 2.5 seconds.
                EXPECT_NEAR(starts[k] - starts[k - 1], period, 1.5 * world.dt()) << c.what;
            }
        } else {
            // The next leak starts in the frame after the last one ended.
            for (std::size_t k = 1; k < starts.size(); ++k) {
                EXPECT_NEAR(starts[k] - ends[k - 1], world.dt(), 1.5 * world.dt()) << c.what;
            }
        }
    }
}

TEST(FireHyrantTest, HydrantsDrawTheirPeriodsIndependentlyAndKeepThem) {
    testing_support::TestWorld world;
    HazardKit kit(world.scene());
    std::vector<Hydrant> hydrants;
    // With equally likely periods, 24 hydrants miss one of the three values less than once in 5000
    // runs.
    for (int k = 0; k < 24; ++k) hydrants.push_back(MakeHydrant(kit, 1));
    world.Step();
    std::set<int> periods;
    std::vector<int> first;
    for (const Hydrant& h : hydrants) {
        periods.insert(h.hydrant->period());
        first.push_back(h.hydrant->period());
    }
    EXPECT_EQ(periods, (std::set<int>{4, 5, 6}));
    // Even the longest period, 6 seconds, passes five times in 30 seconds, so a hydrant that
    // redrew its period per leak would very likely differ from its first value.
    world.Run(30);
    for (std::size_t k = 0; k < hydrants.size(); ++k) EXPECT_EQ(hydrants[k].hydrant->period(), first[k]);
}

TEST(FireHyrantTest, ItsEffectStoppingIsLogged) {
    testing_support::TestWorld world;
    HazardKit kit(world.scene());
    GameObject& obj = kit.Object("Hydrant");
    auto& hydrant = obj.AddComponent<game::FireHyrant>();
    // Called directly, with no effect attached and no frame run, so the log holds this one
    // message.
    hydrant.OnEffectStopped();
    EXPECT_EQ(world.LogTexts(), std::vector<std::string>{"System has stopped!"});
}

}  // namespace
