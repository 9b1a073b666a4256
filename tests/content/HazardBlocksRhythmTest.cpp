#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/HazardBlocks.hpp"
#include "level/PuzzlePiece.hpp"
#include "support/StreetBench.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;

constexpr float kSpeed = 4;        // the player's walking speed, units per second
constexpr int kFramesPerStep = 3;  // a hold-or-go decision every 0.05 s
constexpr double kPatience = 60;   // seconds a careful player may wait in one block

// Runs the block with a stand-in that walks to the waiting point and stays there, samples
// which stretches of the centre line any hazard occupies, and searches for a plan of holds and
// walks at full speed from the waiting point to past the block's end that never touches one.
// Returns the game time the plan needs after arriving, or a negative number when none exists.
double PlanThrough(const game::Block& block, float hold, int seed, double lateBy, std::string* why) {
    testing_support::TestWorld world;
    platform::Random::InitState(seed);
    testing_support::StreetBench bench(world.scene());
    GameObject& copy = world.scene().Instantiate(*block.prefab);
    world.Run(lateBy);
    const float length = copy.GetComponent<game::PuzzlePiece>()->next->transform().position().z;
    const float cell = kSpeed * world.dt() * kFramesPerStep;
    while (bench.player->transform().position().z < hold) {
        bench.Walk(kSpeed * world.dt());
        world.Step();
        if (bench.HazardAt(bench.player->transform().position().z, 0)) {
            *why = "hit on the way to the waiting point";
            return -1;
        }
    }
    const int cells = static_cast<int>((length + 1 - hold) / cell) + 1;
    std::vector<char> reach(static_cast<std::size_t>(cells), 0);
    reach[0] = 1;
    const double arrived = platform::Time::time();
    while (platform::Time::time() - arrived < kPatience) {
        world.Step(kFramesPerStep);
        std::vector<char> next(reach.size(), 0);
        bool any = false;
        for (int k = 0; k < cells; ++k) {
            const bool from =
                reach[static_cast<std::size_t>(k)] || (k > 0 && reach[static_cast<std::size_t>(k - 1)]);
            if (!from || bench.HazardAt(hold + static_cast<float>(k) * cell)) continue;
            next[static_cast<std::size_t>(k)] = 1;
            any = true;
        }
        reach.swap(next);
        if (reach.back()) return platform::Time::time() - arrived;
        if (!any) {
            *why = "the waiting point and every place reached were hit at " +
                   std::to_string(platform::Time::time());
            return -1;
        }
    }
    *why = "no way through within the patience";
    return -1;
}

TEST(HazardBlocksRhythm, ACarefulPlayerCanHoldWaitAndGoThroughEveryBlock) {
    for (const content::HazardBlock& row : content::HazardBlocks::Table()) {
        const game::Block block{&row.prefab(), row.frequency};
        const std::string& name = block.prefab->name();
        double longest = 0;
        // Different streets (seeds) and players arriving at different moments.
        for (int seed : {2, 17, 40, 61}) {
            for (double lateBy : {0.0, 2.6}) {
                std::string why;
                const double needed = PlanThrough(block, row.waitAt, seed, lateBy, &why);
                EXPECT_GE(needed, 0) << name << " seed " << seed << " late " << lateBy << ": " << why;
                longest = std::max(longest, needed);
            }
        }
        ::testing::Test::RecordProperty(name + "_longest_seconds", std::to_string(longest));
    }
}

TEST(HazardBlocksRhythm, WalkingStraightOnIsNotAlwaysSafe) {
    // The hazards must matter: a player who never stops is hit in several blocks.
    int hit = 0;
    for (const game::Block& block : content::HazardBlocks::List()) {
        testing_support::TestWorld world;
        testing_support::StreetBench bench(world.scene());
        world.scene().Instantiate(*block.prefab);
        bool wasHit = false;
        while (bench.player->transform().position().z < 30 && !wasHit) {
            bench.Walk(kSpeed * world.dt());
            world.Step();
            wasHit = bench.HazardAt(bench.player->transform().position().z, 0);
        }
        hit += wasHit ? 1 : 0;
    }
    EXPECT_GE(hit, 4);
}

TEST(HazardBlocksRhythm, WhatTheHazardsMakeIsRecycledOrRemovedSoNothingPilesUp) {
    for (const game::Block& block : content::HazardBlocks::List()) {
        testing_support::TestWorld world;
        testing_support::StreetBench bench(world.scene());
        world.scene().Instantiate(*block.prefab);
        while (bench.player->transform().position().z < 9) {  // arm what the player arms
            bench.Walk(kSpeed * world.dt());
            world.Step();
        }
        // The pools fill to what the traffic needs at its busiest, then stop growing.
        auto peakOver = [&](double seconds) {
            std::size_t peak = 0;
            for (double t = 0; t < seconds; t += 1) {
                world.Run(1);
                peak = std::max(peak, world.scene().objects().size());
            }
            return peak;
        };
        world.Run(20);
        const std::size_t early = peakOver(60);
        const std::size_t most = peakOver(60);
        EXPECT_LE(most, early + 3) << block.prefab->name();
        EXPECT_LT(most, 80u) << block.prefab->name();
    }
}

}  // namespace
