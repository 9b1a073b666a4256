/*
 * Checks that a finish line starts its four particle effects when its zone reports anything not
 * tagged "enemy", whether entering or leaving. The fixture builds the finish from a template and
 * keeps pointers to the zone, the win component and the effects. Tests raise the zone's event
 * directly and count how many effects are playing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hazards/Trigger.hpp"
#include "hazards/Win.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::TrigStatus;
using testing_support::TestWorld;

// A finish line with its zone and four effects, the zone's reports handed in directly.
class WinTest : public ::testing::Test {
protected:
    WinTest() {
        // Built as a template, so the links are in place before the hooks run.
        const platform::Prefab finish("Finish", [this](platform::GameObject& root) {
            // These pointers are filled in while the object is being built. Each run of the
            // callback also adds four entries to effects, so the fixture instantiates the template
            // only once.
            zone = &root.AddComponent<game::Trigger>();
            win = &root.AddComponent<game::Win>();
            win->trigger1 = *zone;
            platform::ParticleSettings once;
            // An effect is over after at most 0.2 + 0.2 = 0.4 s, so running the world for 1 s
            // between cases silences all four.
            once.duration = 0.2f;
            once.lifetime = 0.2f;
            // Walks over the addresses of the four links so that each gets a child effect of its
            // own.
            for (auto* slot : {&win->win, &win->win2, &win->win3, &win->win4}) {
                platform::GameObject& child = root.scene().CreateObject("confetti", &root);
                effects.push_back(&child.AddComponent<platform::ParticleEffect>(once));
                *slot = *effects.back();
            }
        });
        world.scene().Instantiate(finish);
        world.Step();
    }
    platform::GameObject& Body(const std::string& tag) {
        platform::GameObject& body = world.scene().CreateObject("body");
        body.SetTag(tag);
        return body;
    }
    int Playing() const {
        int n = 0;
        for (auto* e : effects) n += e->isPlaying() ? 1 : 0;
        return n;
    }

    TestWorld world;
    game::Trigger* zone = nullptr;
    game::Win* win = nullptr;
    std::vector<platform::ParticleEffect*> effects;
};

TEST_F(WinTest, AnythingButAnEnemyStartsAllFourOnEnterAndOnExit) {
    struct Case {
        const char* tag;
        TrigStatus status;
        int playing;
    };
    // The last case differs from the ones before it only by a capital letter: "Enemy" does not
    // count as "enemy", so the effects start.
    for (const Case& c : {Case{"Player", TrigStatus::enter, 4},
                          {"Player", TrigStatus::exit, 4},
                          {"Untagged", TrigStatus::enter, 4},
                          {"enemy", TrigStatus::enter, 0},
                          {"enemy", TrigStatus::exit, 0},
                          {"Enemy", TrigStatus::exit, 4}}) {
        world.Run(1);  // every effect has finished
        // Without this check, effects left over from the previous case could pass for newly
        // started ones.
        ASSERT_EQ(Playing(), 0);
        zone->TriggerTripped.Raise(c.status, Body(c.tag));
        EXPECT_EQ(Playing(), c.playing) << c.tag << (c.status == TrigStatus::enter ? " enter" : " exit");
    }
}

TEST_F(WinTest, ADisabledFinishHearsNothingAndOnceAgainWhenEnabled) {
    win->SetEnabled(false);
    zone->TriggerTripped.Raise(TrigStatus::enter, Body("Player"));
    // The report is raised while the finish is switched off, and it is not kept for later either:
    // only the one raised after enabling starts the effects.
    EXPECT_EQ(Playing(), 0);
    win->SetEnabled(true);
    EXPECT_EQ(zone->TriggerTripped.Count(), 2u);  // the empty handler and this one
    zone->TriggerTripped.Raise(TrigStatus::enter, Body("Player"));
    EXPECT_EQ(Playing(), 4);
}

TEST_F(WinTest, AnUnlinkedZoneMeansNoListener) {
    // Taken while the fixture's own finish is listening, so a rise would mean that the loose one
    // had joined this zone.
    const std::size_t listeners = zone->TriggerTripped.Count();
    platform::GameObject& loose = world.scene().CreateObject("loose finish");
    game::Win& unlinked = loose.AddComponent<game::Win>();
    world.Step();
    unlinked.SetEnabled(false);
    unlinked.SetEnabled(true);
    EXPECT_EQ(zone->TriggerTripped.Count(), listeners);            // it joined no zone, not even by mistake
    // Calling the handler directly reaches the code that plays the effects with all four links
    // empty, which it has to tolerate.
    unlinked.OntriggerTripped(TrigStatus::enter, Body("Player"));  // and has nothing to play
    EXPECT_EQ(Playing(), 0);
}

}  // namespace
