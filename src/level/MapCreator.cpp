#include "level/MapCreator.hpp"

#include <cassert>

#include "flow/NextLevel.hpp"
#include "level/PuzzlePiece.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "player/PlayerController.hpp"
#include "ui/UIManager.hpp"

namespace game {

namespace {

// How many draws of "3 to 9" a level's street keeps: the finish alone below level 2, one block
// up to level 9, n - 1 blocks from level 10 on.
int BlockCount(int level) {
    int n = platform::Random::Range(3, 9);
    if (level < 2) return 0;
    if (level <= 9) n = platform::Random::Range(2, 2);
    return n >= 2 ? n - 1 : 0;
}

}  // namespace

void MapCreator::create(int level) {
    assert(win_Prefab && "MapCreator needs its finish template");
    platform::Random::InitState(level);
    platform::Scene& world = scene();
    platform::GameObject& env = world.CreateObject("Env");
    env.SetParent(&gameObject(), true);
    environment = env;
    currentNext = transform().position();

    const int count = BlockCount(level);
    // An empty list from level 2 on is the game's own choice: the finish alone.
    for (int i = 0; i < count && !blocks.empty(); ++i) {
        const int index = platform::Random::Range(0, static_cast<int>(blocks.size()) - 1);
        const Block& block = blocks[static_cast<std::size_t>(index)];
        assert(block.prefab && "a block entry without its template");
        platform::GameObject& copy = world.Instantiate(*block.prefab, currentNext);
        auto* piece = copy.GetComponent<PuzzlePiece>();
        assert(piece && piece->next && "a block template needs a PuzzlePiece with its next point");
        currentNext = piece->next->transform().position();
        copy.SetParent(&env, true);
    }

    platform::GameObject& finish = world.Instantiate(*win_Prefab, currentNext);
    if (UIManager::_instance && PlayerController::_instance && PlayerController::_instance->playerSpawnPos) {
        const float start = PlayerController::_instance->playerSpawnPos->transform().position().z;
        UIManager::_instance->SetSlider(start, finish.transform().position().z, level, NextLevel(level));
    }
    finish.SetParent(&env, true);
}

void MapCreator::Reset() {
    // The stale handle stays until the next create replaces it; it reads as empty once gone.
    if (environment) platform::Destroy(*environment);
}

}  // namespace game
