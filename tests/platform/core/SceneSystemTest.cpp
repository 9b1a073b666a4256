#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneSystem.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::SystemSlot;

struct Counting : platform::SceneSystem {
    static constexpr SystemSlot kSlot = SystemSlot::kState;
    int inputs = 0, fixed = 0, renders = 0;
    void SampleInput() override { ++inputs; }
    void FixedStep(float) override { ++fixed; }
    void Render() override { ++renders; }
};

// Makes many systems during one phase, as a click handler's first use of a system would, so
// the scene's list grows (and moves) under the loop that is calling it.
struct Spawning : platform::SceneSystem {
    static constexpr SystemSlot kSlot = SystemSlot::kPlayers;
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

using Trace = std::vector<std::string>;

// Writes its name into a shared trace in every phase; the slot is the template's.
template <SystemSlot Slot>
struct Tracing : platform::SceneSystem {
    static constexpr SystemSlot kSlot = Slot;
    Tracing(Trace& trace, std::string name) : trace(trace), name(std::move(name)) {}
    Trace& trace;
    std::string name;
    void SampleInput() override { trace.push_back("input " + name); }
    void FixedStep(float) override { trace.push_back("fixed " + name); }
    void Render() override { trace.push_back("render " + name); }
};

TEST(SceneSystemTest, SystemsRunInTheirSlotsOrderWhateverOrderTheyWereMadeIn) {
    testing_support::TestWorld world(0.02f);
    Trace trace;
    platform::Scene& scene = world.scene();
    scene.AddSystem<Tracing<SystemSlot::kDraw>>(trace, "draw");
    scene.AddSystem<Tracing<SystemSlot::kPoses>>(trace, "poses");
    scene.AddSystem<Tracing<SystemSlot::kPlayers>>(trace, "player");
    scene.AddSystem<Tracing<SystemSlot::kPhysics>>(trace, "physics");
    scene.AddSystem<Tracing<SystemSlot::kPointer>>(trace, "pointer");
    scene.AddSystem<Tracing<SystemSlot::kPlayers>>(trace, "second player");  // same slot: made later, later
    world.Step();
    const Trace expected = {
        "fixed pointer",       "fixed player",  "fixed second player",  "fixed physics",
        "fixed poses",         "fixed draw",    "input pointer",        "input player",
        "input second player", "input physics", "input poses",          "input draw",
        "render pointer",      "render player", "render second player", "render physics",
        "render poses",        "render draw",
    };
    EXPECT_EQ(trace, expected);
}

// A system made under a phase in a slot before the one running must neither run twice nor
// push another out of that phase.
TEST(SceneSystemTest, SystemMadeUnderAPhaseInAnEarlierSlotLeavesThatPhaseAlone) {
    testing_support::TestWorld world(0.02f);
    Trace trace;
    struct Late : Tracing<SystemSlot::kDraw> {
        Late(platform::Scene& scene, Trace& trace) : Tracing(trace, "late"), scene(scene) {}
        platform::Scene& scene;
        void SampleInput() override {
            Tracing::SampleInput();
            if (!scene.GetSystem<Tracing<SystemSlot::kServices>>())
                scene.AddSystem<Tracing<SystemSlot::kServices>>(trace, "early");
        }
    };
    world.scene().AddSystem<Late>(world.scene(), trace);
    world.Step();
    EXPECT_EQ(trace, (Trace{"fixed late", "input late", "render early", "render late"}));
}

}  // namespace
