#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "flow/GameState.hpp"
#include "flow/SingleInstance.hpp"
#include "persistence/CharactorData.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "player/PlayerState.hpp"

namespace platform {
class Animator;
class SkinnedMeshRenderer;
class Material;
class Rigidbody;
class BoxCollider;
}  // namespace platform

namespace game {

// Drives the player character: its state machine, walking while the pointer is held, the
// "enemy" and "WIN" contact rules, the death reaction, the revive and its protection; also the
// outfit and the coin purse. One per scene (`_instance`), on the object tagged "Player", which
// owns it; the scene data wires the fields.
class PlayerController final : public platform::Component, public SingleInstance<PlayerController> {
public:
    platform::Ref<platform::GameObject> model;           // visible model; turned on menu, play, win
    platform::Ref<platform::GameObject> playerSpawnPos;  // where every menu entry puts the player
    std::int32_t speed = 1;                              // units per second
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::SkinnedMeshRenderer> playerSkinnedMeshRenderer;
    std::shared_ptr<platform::Material> reviveImmuneMat;  // worn while protected

    static inline platform::Event<PlayerState> PlayerStateChange;

    bool move = false;  // walking allowed and the pointer held
    std::string charactorId;
    std::optional<CharactorData> charactorData;
    bool sheild = false;  // revive protection: "enemy" contacts are ignored

    PlayerState playerState() const { return _playerState; }
    // A different value raises PlayerStateChange first, then is stored; the same value does nothing.
    void playerState(PlayerState value);

    void OnGameStateChange(GameState state);
    void OnPlayerStateChange(PlayerState state);
    void anim_reset();
    void Reset();
    void reviveSpawn();
    platform::Routine PlayerDie();
    platform::Routine Reviveimmune();
    void Editor_Controls();

    // Outfit and purse.
    void InitCharactor();
    platform::Routine InitPlayer();  // run by the game flow controller at start-up
    void UpdateCoins();
    void AddCoins(float amount);
    float GetCoins(float amount);  // amount when paid, -1 when refused
    bool HasCoins(float amount);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnParticleHit(platform::GameObject& emitter) override;

private:
    void OnEnemyContact(const platform::GameObject& other);
    void CoinSound(float amount);
    void Dress();  // puts the selected character's mesh and material on the renderer
    platform::Animator* FirstAnimator() const;
    platform::Rigidbody* body() const;
    platform::BoxCollider* box() const;

    PlayerState _playerState = PlayerState::prepare;
};

}  // namespace game
