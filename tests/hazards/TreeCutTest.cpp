/*
 * Follows a tree cutter's endless cycle of "dig" and "idle" triggers and checks what each does to
 * the tree. A dig puts the tree back at its recorded pose and makes its body kinematic, and an
 * idle releases it to physics. The tests step the world and read the animator's recorded calls,
 * using their times to check the random waits.
 */
#include <gtest/gtest.h>

#include "hazards/TreeCut.hpp"
#include "platform/effects/Animator.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::AnimatorCall;
using platform::GameObject;
using testing_support::HazardKit;

class TreeCutTest : public ::testing::Test {
protected:
    TreeCutTest() : kit(world.scene()) {
        tree = &kit.Object("Tree", glm::vec3(-7, 0, 12));
        // A tilted start shows that the recorded rotation is restored, not just a reset to
        // upright.
        tree->transform().SetEulerAngles(glm::vec3(0, 0, 350));
        treeBody = &tree->AddComponent<platform::Rigidbody>();
        treeBody->SetKinematic(true);
        GameObject& cutterObj = kit.Object("Cutter");
        anim = &cutterObj.AddComponent<platform::Animator>();
        cutter = &cutterObj.AddComponent<game::TreeCut>();
        cutter->cutterAnim = anim;
        cutter->tree = tree;
        cutter->initialPos = glm::vec3(100, 100, 100);  // scene data that must not matter
        cutter->initialRot = glm::vec3(45, 45, 45);
    }

    std::vector<AnimatorCall> Triggers() const { return anim->record().Calls(); }

    testing_support::TestWorld world;
    HazardKit kit;
    GameObject* tree = nullptr;
    platform::Rigidbody* treeBody = nullptr;
    platform::Animator* anim = nullptr;
    game::TreeCut* cutter = nullptr;
};

TEST_F(TreeCutTest, EveryDigPutsTheTreeBackWhereItStoodAndHoldsItThenIdleLetsItFall) {
    world.Step();
    // The first step has overwritten the scene values with the pose the tree really has.
    EXPECT_NEAR(glm::distance(cutter->initialPos, glm::vec3(-7, 0, 12)), 0, 1e-4);
    EXPECT_NEAR(cutter->initialRot.z, 350, 1e-3);
    int digs = 0;
    // Kept outside the loop so that each call is examined once, right after the step that made it.
    // Only then does the tree's state still belong to that call.
    std::size_t calls = 0;
    double lastDig = 0;
    double lastIdle = 0;
    while (platform::Time::time() < 60) {
        world.Step();
        const auto now = Triggers();
        for (; calls < now.size(); ++calls) {
            const AnimatorCall& call = now[calls];
            ASSERT_EQ(call.kind, AnimatorCall::Kind::SetTrigger);
            if (call.name == "dig") {
                ++digs;
                EXPECT_TRUE(treeBody->isKinematic());
                EXPECT_NEAR(glm::distance(tree->transform().position(), glm::vec3(-7, 0, 12)), 0, 1e-3);
                // The first dig has no idle before it, so there is no pause to measure; 0 marks
                // that state.
                if (lastIdle > 0) {
                    const double pause = call.time - lastIdle;
                    EXPECT_GE(pause, 2 - 1e-3);  // 1 to 3 s, then 1 to 2 s
                    // Each wait can end only on a frame, so a few frames are allowed on top of 3 +
                    // 2 = 5 s.
                    EXPECT_LE(pause, 5 + 3 * world.dt());
                }
                lastDig = call.time;
            } else {
                ASSERT_EQ(call.name, "idle");
                EXPECT_FALSE(treeBody->isKinematic());
                const double standing = call.time - lastDig;
                // The tree is held for 1 to 3 s before it is let go.
                EXPECT_GE(standing, 1 - 1e-3);
                EXPECT_LE(standing, 3 + 2 * world.dt());
                lastIdle = call.time;
            }
        }
    }
    // The slowest cycle is 3 s standing plus 5 s of pause. That is 8 s in all, so 60 s hold at
    // least seven digs.
    EXPECT_GT(digs, 6);
}

TEST_F(TreeCutTest, TheTreeStandsAgainAfterFallingUnderPhysics) {
    world.Step();
    ASSERT_TRUE(world.RunUntil([&] { return !Triggers().empty() && Triggers().back().name == "idle"; }, 10));
    // The fall is set by hand, which makes the result independent of how physics would drop the
    // tree.
    tree->transform().SetPosition(glm::vec3(-3, 0.3f, 12));  // where it fell
    tree->transform().SetEulerAngles(glm::vec3(0, 0, 270));
    ASSERT_TRUE(world.RunUntil([&] { return Triggers().back().name == "dig"; }, 10));
    EXPECT_NEAR(glm::distance(tree->transform().position(), glm::vec3(-7, 0, 12)), 0, 1e-3);
    EXPECT_NEAR(tree->transform().eulerAngles().z, 350, 1e-2);
    EXPECT_TRUE(treeBody->isKinematic());
}

TEST_F(TreeCutTest, StartWorkRunsASecondCycleBesideTheFirst) {
    world.Step();
    // The first cycle is already running, and this call neither stops nor replaces it.
    cutter->StartWork();
    world.Run(40);
    std::size_t digs = anim->record().Count(AnimatorCall::Kind::SetTrigger, "dig");
    testing_support::TestWorld single;
    HazardKit k(single.scene());
    GameObject& t = k.Object("Tree");
    t.AddComponent<platform::Rigidbody>().SetKinematic(true);
    auto& a = k.Object("Cutter").AddComponent<platform::Animator>();
    auto& c = a.gameObject().AddComponent<game::TreeCut>();
    c.cutterAnim = &a;
    c.tree = &t;
    single.Run(40);
    const std::size_t alone = a.record().Count(AnimatorCall::Kind::SetTrigger, "dig");
    // If one cycle digs 8 times the bar is 12, while two cycles should reach about 16. The margin
    // absorbs the random waits.
    EXPECT_GT(digs, alone + alone / 2) << "two cycles dig about twice as often";
}

}  // namespace
