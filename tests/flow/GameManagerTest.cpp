/*
 * Drives GameManager in a bare TestWorld, without the start-up sequence of a full run. The tests
 * cover the order of announcing and storing a state, the single instance, and the level count on a
 * win. The manager is reached through the static _instance, and its event is static too, so what a
 * test attaches there it must also detach.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "flow/GameManager.hpp"
#include "persistence/DataManager.hpp"
#include "platform/storage/DataFolder.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::GameManager;
using game::GameState;
using testing_support::TestWorld;

// Records each announced state with the value the property held meanwhile.
struct StateWatcher {
    std::vector<std::pair<GameState, GameState>> seen;  // (announced, read during the raise)
    void OnChange(GameState state) { seen.emplace_back(state, GameManager::_instance->gameState()); }
};

// From menu, writing play, play, menu yields (play, menu), (play, play), (menu, play): the handler
// runs before the new value is stored, and a repeated value is announced as well.
TEST(GameManager, EveryWriteAnnouncesAndHandlersStillReadTheOldValue) {
    TestWorld world;
    world.scene().CreateObject("flow").AddComponent<GameManager>();
    StateWatcher watcher;
    GameManager::GameStateChange.Add(&watcher, &StateWatcher::OnChange);
    auto& flow = *GameManager::_instance;
    flow.gameState(GameState::play);
    flow.gameState(GameState::play);
    flow.gameState(GameState::menu);
    // The event outlives this test and holds a pointer to the local watcher, so it must be removed
    // before the watcher goes out of scope.
    GameManager::GameStateChange.Remove(&watcher, &StateWatcher::OnChange);
    const std::vector<std::pair<GameState, GameState>> expected = {{GameState::play, GameState::menu},
                                                                   {GameState::play, GameState::play},
                                                                   {GameState::menu, GameState::play}};
    EXPECT_EQ(watcher.seen, expected);
    EXPECT_EQ(flow.gameState(), GameState::menu);
}

TEST(GameManager, ASecondOneRemovesItselfAndTheFirstStaysInCharge) {
    TestWorld world;
    auto& first = world.scene().CreateObject("first").AddComponent<GameManager>();
    platform::GameObject& second = world.scene().CreateObject("second");
    // A Ref turns false once its object is destroyed, where the plain reference would dangle.
    const platform::Ref<platform::GameObject> secondRef(second);
    second.AddComponent<GameManager>();
    world.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(GameManager::_instance, &first);
}

TEST(GameManager, TheLargestLevelStaysTheLargestWhenWon) {
    TestWorld world;
    const testing_support::TempFolder folder;
    platform::DataFolder::SetCurrent(platform::DataFolder(folder.path()));
    auto& flow = world.scene().CreateObject("flow").AddComponent<GameManager>();
    // The last pair is the limit: one more than INT_MAX would overflow a signed int, so the level
    // stays put.
    for (const auto& [before, after] : {std::pair{1, 2}, {INT_MAX - 1, INT_MAX}, {INT_MAX, INT_MAX}}) {
        flow.data.level = before;
        flow.OnPlayerStateChange(game::PlayerState::win);
        EXPECT_EQ(flow.data.level, after);
        // Read back at once, so the win has to save within the same call.
        EXPECT_EQ(game::DataManager::Load()->level, after);
    }
    platform::DataFolder::ResetCurrent();
}

}  // namespace
