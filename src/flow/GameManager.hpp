#pragma once
#include "common/SingleInstance.hpp"
#include "flow/GameState.hpp"
#include "persistence/Player_Data.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "player/PlayerState.hpp"

namespace platform {
class Animator;
}

namespace game {

class MapCreator;
class PlayerController;

// The spine of the game: owns the game state and announces every write of it, runs the
// start-up sequence, builds the street when a run starts, handles the finish, the second-chance
// countdown and the return to the menu. One per scene (`_instance`); owned by its object.
class GameManager : public platform::Component, public SingleInstance<GameManager> {
public:
    platform::Ref<platform::GameObject> car_pooler;       // carries the shared car pool
    platform::Ref<platform::Animator> CameraBlendStates;  // "Menu", "Playing", "Death"; "Avatar"
    platform::Ref<MapCreator> Map;
    platform::Ref<PlayerController> player;

    static inline platform::Event<GameState> GameStateChange;
    static inline platform::Event<> GenerateEnv;

    Player_Data data{1};  // the saved level record, loaded at start-up
    GameState _gameState = GameState::menu;
    bool watchAdReward = false;  // a revive advert has started

    GameState gameState() const { return _gameState; }
    // Raises GameStateChange (handlers still read the old value), then stores; no comparison.
    void gameState(GameState value);

    // Asks for a revive advert; a second request while one is in flight is ignored.
    void WatchAdToRevive();
    // A revive advert reported back: true when the game waits for it (the second chance on
    // screen, the player still in preDeath, a revive asked for). Uses the request up either way,
    // so a late or stray advert never revives a run that has ended.
    bool TakeReviveRequest();
    // The revive advert was skipped or failed: the run ends as the countdown would have
    // (die, over, the menu 0.7 s later). Called by the advert adapter; does nothing unless the
    // game waits for that advert.
    void ReviveAdMissed();
    // The player turned the second chance down: the countdown ends now, as if it had run out.
    // Does nothing unless the countdown is on with the player still in preDeath.
    void EndCountdown();
    void initiateRetrive();
    void Play();
    int getLevel() const;
    void OnPlayerStateChange(PlayerState state);
    void OnGenerateEnv();

    // How long start_game keeps the loading panel up (and one frame more): its waits add up to it.
    static constexpr float kLoadingSeconds = 5;
    platform::Routine start_game();
    platform::Routine PreDeath();
    platform::Routine CountdownRanOut();
    platform::Routine GoToMenu(float t, bool win);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void SetCameraTrigger(const char* name);
    bool reviveAsked_ = false;       // a revive advert was shown and has not reported back
    std::int32_t wonLevel_ = 0;      // the level just finished, for the reward heading
    platform::RoutineId countdown_;  // the PreDeath routine
};

}  // namespace game
