/*
 * Checks that a gangster walks his path until the player is reported to his zone, and then stands
 * still and fights. The fixture wires zone, path follower and animator to him and lets him walk
 * for a second before each test. Tests then report objects by hand and read two results: the
 * path's follow flag with his position, and the ordered calls recorded by the animator.
 */
#include <gtest/gtest.h>

#include "hazards/Gangster.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/effects/PathFollower.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::TrigStatus;
using platform::AnimatorCall;
using platform::GameObject;
using testing_support::HazardKit;

class GangsterTest : public ::testing::Test {
protected:
    GangsterTest() : kit(world.scene()) {
        zone = &kit.Zone("FightZone");
        fighter = &kit.Built(
            "Fighter",
            [this](GameObject& root) {
                root.SetTag("enemy");
                path = &root.AddComponent<platform::PathFollower>(
                    platform::PathFollower::Settings{3, true, true});
                path->SetWaypoints(std::vector<glm::vec3>{{5, 0, 10}, {-5, 0, 10}});
                anim = &root.AddComponent<platform::Animator>();
                gangster = &root.AddComponent<game::Gangster>();
                gangster->trigger1 = zone;
                gangster->waypoints = path;
                gangster->anim = anim;
            },
            glm::vec3(-5, 0, 10));
        // He is already on his way when a test begins, so a stop is a real change and not just a
        // late start.
        world.Run(1);
    }

    testing_support::TestWorld world;
    HazardKit kit;
    game::Trigger* zone = nullptr;
    GameObject* fighter = nullptr;
    platform::PathFollower* path = nullptr;
    platform::Animator* anim = nullptr;
    game::Gangster* gangster = nullptr;
    // This initialiser uses the kit, so the player must stay declared after it. The object exists
    // before the constructor body runs.
    GameObject& player = kit.Object("Player", glm::vec3(0), "Player");
};

TEST_F(GangsterTest, OthersLeaveHimWalking) {
    GameObject& car = kit.Body("Car", "enemy");
    // The tag differs from the player's in case alone, which pins down that the comparison is
    // case-sensitive.
    GameObject& lower = kit.Object("NotPlayer", glm::vec3(0), "player");
    for (GameObject* obj : {&car, &lower}) {
        HazardKit::Report(*zone, TrigStatus::enter, *obj);
        HazardKit::Report(*zone, TrigStatus::exit, *obj);
    }
    const glm::vec3 before = fighter->transform().position();
    world.Run(0.5);
    EXPECT_TRUE(path->follow);
    EXPECT_GT(glm::distance(fighter->transform().position(), before), 1.0f);
    EXPECT_EQ(anim->record().size(), 0u);
}

TEST_F(GangsterTest, ThePlayerEnteringAndLeavingEachStopHimWhereHeIsAndStartAFight) {
    // Matched index by index with the names below: walking, idle and fight are reset, then fight
    // is set. The reset of fight has to come before its set, or it would cancel the trigger just
    // raised.
    const std::vector<AnimatorCall::Kind> order{
        AnimatorCall::Kind::ResetTrigger, AnimatorCall::Kind::ResetTrigger, AnimatorCall::Kind::ResetTrigger,
        AnimatorCall::Kind::SetTrigger};
    const std::vector<std::string> names{"walking", "idle", "fight", "fight"};
    // In the second pass he is already standing, so it checks that leaving repeats the same four
    // calls and does not send him walking again.
    for (TrigStatus status : {TrigStatus::enter, TrigStatus::exit}) {
        // The record accumulates, so it is emptied to make the count of four apply to this report
        // alone.
        anim->record().Clear();
        HazardKit::Report(*zone, status, player);
        EXPECT_FALSE(path->follow);
        const auto calls = anim->record().Calls();
        ASSERT_EQ(calls.size(), 4u);
        for (std::size_t k = 0; k < calls.size(); ++k) {
            EXPECT_EQ(calls[k].kind, order[k]);
            EXPECT_EQ(calls[k].name, names[k]);
        }
        const glm::vec3 stoppedAt = fighter->transform().position();
        world.Run(1);
        EXPECT_NEAR(glm::distance(fighter->transform().position(), stoppedAt), 0, 1e-5);
    }
}

}  // namespace
