#include <gtest/gtest.h>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneSystem.hpp"
#include "support/TestWorld.hpp"

namespace {

struct Counting : platform::SceneSystem {
    int inputs = 0, fixed = 0, renders = 0;
    void SampleInput() override { ++inputs; }
    void FixedStep(float) override { ++fixed; }
    void Render() override { ++renders; }
};

// Makes many systems during one phase, as a click handler's first use of a system would, so
// the scene's list grows (and moves) under the loop that is calling it.
struct Spawning : platform::SceneSystem {
    explicit Spawning(platform::Scene& scene) : scene(scene) {}
    platform::Scene& scene;
    std::vector<Counting*> made;
    void SampleInput() override {
        if (!made.empty()) return;
        for (int i = 0; i < 64; ++i) made.push_back(&scene.AddSystem<Counting>());
    }
};

TEST(SceneSystemTest, SystemMadeDuringAPhaseJoinsFromTheNextPhase) {
    testing_support::TestWorld world(0.02f);
    auto& spawning = world.scene().AddSystem<Spawning>(world.scene());
    world.Step();
    ASSERT_EQ(spawning.made.size(), 64u);
    EXPECT_EQ(spawning.made.back()->inputs, 0);
    EXPECT_EQ(spawning.made.back()->fixed, 0);
    EXPECT_EQ(spawning.made.back()->renders, 1);  // render comes after input in the same frame
    world.Step();
    EXPECT_EQ(spawning.made.back()->inputs, 1);
    EXPECT_EQ(spawning.made.back()->fixed, 1);
}

}  // namespace
