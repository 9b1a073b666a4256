/*
 * Checks how a bare PlayerController changes state when it touches tagged objects, and what it
 * announces and logs on the way. The fixture puts one controller in a TestWorld and subscribes a
 * recorder to the static PlayerStateChange event. A test picks a starting state with Put, hands a
 * collision, trigger or particle contact straight to the controller, then compares the resulting
 * state, the recorded announcements and the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "player/PlayerController.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::PlayerController;
using game::PlayerState;
using testing_support::TestWorld;

struct Announced {
    std::vector<std::pair<PlayerState, PlayerState>> seen;  // (announced, read during the raise)
    // Reads the state back through _instance while the event is still being raised, so the pair
    // shows whether the new value was already stored at that moment.
    void OnChange(PlayerState state) { seen.emplace_back(state, PlayerController::_instance->playerState()); }
};

// A bare controller: no scene around it, contacts handed in directly.
class PlayerControllerTest : public ::testing::Test {
protected:
    PlayerControllerTest() : player(world.scene().CreateObject("Player").AddComponent<PlayerController>()) {
        PlayerController::PlayerStateChange.Add(&announced, &Announced::OnChange);
    }
    // The event is static and outlives the fixture, so the recorder is taken off before announced
    // is destroyed; otherwise a state change in the next test would call into a dead object.
    ~PlayerControllerTest() override {
        PlayerController::PlayerStateChange.Remove(&announced, &Announced::OnChange);
    }

    // A collider on an object with this tag, for trigger contacts.
    platform::BoxCollider& Volume(const std::string& tag) {
        platform::GameObject& object = world.scene().CreateObject("volume " + tag);
        object.SetTag(tag);
        return object.AddComponent<platform::BoxCollider>();
    }
    void Collide(const std::string& tag) {
        platform::BoxCollider& other = Volume(tag);
        platform::Collision collision;
        collision.gameObject = &other.gameObject();
        collision.collider = &other;
        player.OnCollisionEnter(collision);
    }
    // Brings the controller to a starting state and forgets the announcement this caused, so a
    // test counts just what its own contact raises.
    void Put(PlayerState state) {
        player.playerState(state);
        announced.seen.clear();
    }

    // Declared before player because members are initialised in declaration order and player is
    // bound to an object made in this scene.
    TestWorld world;
    PlayerController& player;
    Announced announced;
};

TEST_F(PlayerControllerTest, OnlyARealChangeIsAnnouncedBeforeItIsStored) {
    player.playerState(PlayerState::prepare);  // the initial value
    player.playerState(PlayerState::alive);
    player.playerState(PlayerState::alive);
    // Three calls give one pair: prepare equals the initial state, the first alive is a change,
    // the second a repeat. The pair's second half is still prepare because the event is raised
    // before the new value is stored.
    const std::vector<std::pair<PlayerState, PlayerState>> expected = {
        {PlayerState::alive, PlayerState::prepare}};
    EXPECT_EQ(announced.seen, expected);
}

// A contact passes when the tag is exactly "enemy", sheild is off and the state is not die. From
// preDeath it passes too, but the state stays the same and nothing is announced.
TEST_F(PlayerControllerTest, EnemyContactRule) {
    struct Case {
        PlayerState from;
        const char* tag;
        bool sheild;
        PlayerState to;
    };
    for (const Case& c : {Case{PlayerState::alive, "enemy", false, PlayerState::preDeath},
                          {PlayerState::secondLife, "enemy", false, PlayerState::preDeath},
                          {PlayerState::prepare, "enemy", false, PlayerState::preDeath},
                          {PlayerState::win, "enemy", false, PlayerState::preDeath},
                          {PlayerState::preDeath, "enemy", false, PlayerState::preDeath},
                          {PlayerState::die, "enemy", false, PlayerState::die},
                          {PlayerState::secondLife, "enemy", true, PlayerState::secondLife},
                          {PlayerState::alive, "Enemy", false, PlayerState::alive},
                          {PlayerState::alive, "Untagged", false, PlayerState::alive}}) {
        Put(c.from);
        player.sheild = c.sheild;
        // The log gathers over the rows, so a "Death" left by an earlier row would spoil the check
        // for a row that must not log one.
        platform::Log::ClearCaptured();
        Collide(c.tag);
        EXPECT_EQ(player.playerState(), c.to) << c.tag << " from " << game::PlayerStateName(c.from);
        const bool changed = c.to != c.from;
        EXPECT_EQ(announced.seen.size(), changed ? 1u : 0u);
        // "Death" follows every contact that passes the rule, a repeated one in preDeath too.
        const bool passes = c.to == PlayerState::preDeath;
        EXPECT_EQ(world.Logged("Death"), passes) << c.tag << " from " << game::PlayerStateName(c.from);
    }
}

TEST_F(PlayerControllerTest, TheWinVolumeWinsFromAnyState) {
    for (PlayerState from :
         {PlayerState::alive, PlayerState::secondLife, PlayerState::preDeath, PlayerState::die}) {
        Put(from);
        player.OnTriggerEnter(Volume("WIN"));
        EXPECT_EQ(player.playerState(), PlayerState::win) << game::PlayerStateName(from);
    }
    // The loop leaves the controller in win, so it has to be moved away before the lower-case tag
    // can be seen to change nothing.
    Put(PlayerState::alive);
    player.OnTriggerEnter(Volume("win"));
    EXPECT_EQ(player.playerState(), PlayerState::alive);
}

TEST_F(PlayerControllerTest, AnEnemyTriggerVolumeFollowsTheEnemyRule) {
    Put(PlayerState::alive);
    player.OnTriggerEnter(Volume("enemy"));
    EXPECT_EQ(player.playerState(), PlayerState::preDeath);
}

TEST_F(PlayerControllerTest, AParticleHitIsLoggedAndChangesNothing) {
    Put(PlayerState::alive);
    platform::GameObject& hydrant = world.scene().CreateObject("hydrant spray");
    player.OnParticleHit(hydrant);
    EXPECT_TRUE(world.Logged("hydrant spray"));
    EXPECT_EQ(player.playerState(), PlayerState::alive);
    EXPECT_TRUE(announced.seen.empty());
}

}  // namespace
