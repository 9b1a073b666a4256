/*
 * Turns game state changes, pointer input and physics contacts into the player's state, and the
 * state into movement and animation. Game states arrive by event and set the player state, which
 * raises its own event; the death reaction hangs on that second event. Each update decides whether
 * the player walks, and the fixed update moves it. Outfit and coins are loaded by a start-up
 * routine, and the coin methods keep the stored purse and the shown total in step.
 */
#include "player/PlayerController.hpp"

#include <algorithm>
#include <cmath>

#include "common/SoundCues.hpp"
#include "flow/GameManager.hpp"
#include "persistence/DataManager.hpp"
#include "persistence/Purse.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/widgets/Slider.hpp"
#include "player/CoinText.hpp"
#include "shop/Charactor.hpp"
#include "shop/ShopManager.hpp"
#include "ui/UIManager.hpp"

namespace game {

void PlayerController::OnCreate() { ClaimInstance(); }

void PlayerController::OnEnable() {
    // An object that is not the claimed instance never subscribes, so a duplicate does not react
    // to game states.
    if (!isInstance()) return;
    GameManager::GameStateChange.Add(this, &PlayerController::OnGameStateChange);
    PlayerStateChange.Add(this, &PlayerController::OnPlayerStateChange);
}

void PlayerController::OnDisable() {
    GameManager::GameStateChange.Remove(this, &PlayerController::OnGameStateChange);
    PlayerStateChange.Remove(this, &PlayerController::OnPlayerStateChange);
}

void PlayerController::OnStart() {
    if (isInstance()) anim_reset();
}

void PlayerController::playerState(PlayerState value) {
    if (value == _playerState) return;
    // Listeners run before the value is stored, so playerState() still gives them the old state
    // and they must use the argument. A state set from inside a listener would be overwritten by
    // the store below.
    PlayerStateChange.Raise(value);
    _playerState = value;
}

platform::Animator* PlayerController::FirstAnimator() const {
    return gameObject().GetComponentInChildren<platform::Animator>();
}

platform::Rigidbody* PlayerController::body() const {
    return gameObject().GetComponent<platform::Rigidbody>();
}

platform::BoxCollider* PlayerController::box() const {
    return gameObject().GetComponent<platform::BoxCollider>();
}

void PlayerController::anim_reset() {
    if (auto* a = FirstAnimator()) a->SetBool("walk", false);
}

void PlayerController::OnGameStateChange(GameState state) {
    anim_reset();
    switch (state) {
        case GameState::menu:
            // Undoes what PlayerDie did to the body and collider, and returns the player to the
            // spawn point before the next run.
            Reset();
            if (anim) anim->SetTrigger("idle");
            playerState(PlayerState::prepare);
            if (model) model->transform().SetEulerAngles(glm::vec3(0, 90, 0));
            break;
        case GameState::play:
            playerState(PlayerState::alive);
            if (model) model->transform().SetEulerAngles(glm::vec3(0, 0, 0));
            break;
        case GameState::revivePlay:
            playerState(PlayerState::secondLife);
            reviveSpawn();
            break;
        default:
            break;
    }
}

void PlayerController::OnPlayerStateChange(PlayerState state) {
    if (state != PlayerState::preDeath) return;
    if (anim) anim->SetTrigger("die");
    StartRoutine(PlayerDie());
}

platform::Routine PlayerController::PlayerDie() {
    // The body stays physical for 0.4 seconds after the "die" trigger. Then it turns kinematic and
    // its collider becomes a trigger, so forces no longer move it and it no longer blocks other
    // bodies.
    co_await platform::Wait(0.4);
    if (auto* b = body()) b->SetKinematic(true);
    if (auto* c = box()) c->SetTrigger(true);
}

void PlayerController::Reset() {
    if (auto* b = body()) b->SetKinematic(false);
    if (auto* c = box()) c->SetTrigger(false);
    if (playerSpawnPos) transform().SetPosition(playerSpawnPos->transform().position());
}

void PlayerController::reviveSpawn() {
    StartRoutine(Reviveimmune());
    if (auto* a = FirstAnimator()) a->SetTrigger("idle");
    if (auto* b = body()) b->SetKinematic(false);
    if (auto* c = box()) c->SetTrigger(false);
    if (auto* b = body()) {
        // Holds x for as long as the revive protection lasts; Reviveimmune goes back to freezing
        // rotation only when it ends.
        b->SetConstraints(platform::RigidbodyConstraints::FreezeRotation |
                          platform::RigidbodyConstraints::FreezePositionX);
    }
    // Only z is kept, so the player goes on from the distance reached, back at x 0 and height 1.
    transform().SetPosition(glm::vec3(0, 1, transform().position().z));
}

platform::Routine PlayerController::Reviveimmune() {
    sheild = true;
    std::shared_ptr<platform::Material> remembered;
    if (playerSkinnedMeshRenderer) {
        // Taken from the renderer at the moment of revival, so the material of whichever outfit is
        // worn comes back afterwards.
        remembered = playerSkinnedMeshRenderer->sharedMaterial();
        playerSkinnedMeshRenderer->SetSharedMaterial(reviveImmuneMat);
    }
    co_await platform::Wait(3);
    // Checked again because the renderer may have gone during the three seconds.
    if (playerSkinnedMeshRenderer) playerSkinnedMeshRenderer->SetSharedMaterial(remembered);
    sheild = false;
    if (auto* b = body()) b->SetConstraints(platform::RigidbodyConstraints::FreezeRotation);
}

void PlayerController::OnUpdate() {
    if (isInstance()) Editor_Controls();
}

void PlayerController::Editor_Controls() {
    // Only these two states allow walking, so a pointer still held after death or a win no longer
    // moves the player.
    const bool walking = _playerState == PlayerState::alive || _playerState == PlayerState::secondLife;
    if (walking && platform::Pointer::Of(scene()).held()) {
        move = true;
        if (anim) anim->SetBool("walk", true);
        // The slider gets the raw z position, with no scaling here, so its range has to be in
        // world units.
        if (UIManager::_instance && UIManager::_instance->progress_slider)
            UIManager::_instance->progress_slider->SetValue(transform().position().z);
        return;
    }
    // Reached on release and also when the state forbids walking. OnFixedUpdate reads this flag,
    // so the movement stops with it.
    move = false;
    anim_reset();
}

void PlayerController::OnFixedUpdate() {
    if (!move) return;
    // Written straight to the position: no velocity, no forces, x and y left alone.
    transform().SetPosition(transform().position() +
                            glm::vec3(0, 0, static_cast<float>(speed) * platform::Time::fixedDeltaTime()));
}

void PlayerController::OnEnemyContact(const platform::GameObject& other) {
    // A further contact during preDeath gets past this test, but playerState ignores an unchanged
    // value, so PlayerDie is not started twice.
    if (!other.CompareTag("enemy") || _playerState == PlayerState::die || sheild) return;
    playerState(PlayerState::preDeath);
    platform::Log::Info("Death");
}

void PlayerController::OnCollisionEnter(const platform::Collision& collision) {
    OnEnemyContact(*collision.gameObject);
}

void PlayerController::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& obj = other.gameObject();
    // Enemies count whether their contact arrives as a collision or as a trigger; the "WIN" tag is
    // looked for only here, on triggers.
    OnEnemyContact(obj);
    if (!obj.CompareTag("WIN")) return;
    playerState(PlayerState::win);
    if (anim) anim->SetTrigger("win");
    if (model) model->transform().SetEulerAngles(glm::vec3(0, 90, 0));
}

void PlayerController::OnParticleHit(platform::GameObject& emitter) { platform::Log::Info(emitter.name()); }

// Outfit and purse ------------------------------------------------------------------------

void PlayerController::InitCharactor() {
    if (!DataManager::LoadCharactorData()) {
        // The 50 coins come with a first start only: a damaged outfit file (set aside by whichever
        // load met it first) or one that cannot be read gets a fresh record, but the purse stays.
        // The purse goes first: a crash before the outfit is written then finds a first start
        // again, never an outfit without its coins.
        if (DataManager::NoOutfitYet()) Purse::Store(50);
        DataManager::SaveCharactorData(CharactorData());
        UpdateCoins();
    }
    // If the folder cannot be written the record lives on in memory.
    charactorData = DataManager::LoadCharactorData();
    // Dress and the lines below read the record without checking, so it must hold a value from
    // here on.
    if (!charactorData) charactorData.emplace();
    charactorId = charactorData->currentCharactorId;
    for (const auto& [key, value] : charactorData->ownedCharactors) {
        platform::Log::Info("[" + key + ", " + value + "]");
    }
    Dress();
}

void PlayerController::Dress() {
    if (!ShopManager::_instance || !playerSkinnedMeshRenderer) return;
    // Gives null for an ID the catalogue does not have, for instance one saved before that
    // character was taken out.
    const Charactor* entry = ShopManager::_instance->getCharactor(charactorId);
    if (!entry) {
        // The record is left as it is; the player wears the default outfit meanwhile.
        platform::Log::Warning("The character \"" + charactorId +
                               "\" is not in the catalogue; wearing \"default\".");
        entry = ShopManager::_instance->getCharactor("default");
        if (!entry) return;
    }
    playerSkinnedMeshRenderer->SetSharedMesh(entry->mesh);
    playerSkinnedMeshRenderer->SetSharedMaterial(entry->mat);
}

platform::Routine PlayerController::InitPlayer() {
    // Run by the game flow controller, so it must not outlive this controller.
    const platform::Ref<PlayerController> self(this);
    co_await platform::Wait(1);
    // Tested after each wait, since the controller can be destroyed while the routine sleeps.
    if (!self) co_return;
    self->InitCharactor();
    co_await platform::Wait(1);
    if (!self) co_return;
    // InitCharactor shows the coins only when it had to write a fresh record; this call shows them
    // on an ordinary start.
    self->UpdateCoins();
}

void PlayerController::UpdateCoins() {
    if (UIManager::_instance) UIManager::_instance->UpdateCoins(Purse::Coins());
}

void PlayerController::AddCoins(float amount) {
    CoinSound(amount);
    if (UIManager::_instance) UIManager::_instance->ShowPopUp("YOU GOT ", CoinText(amount) + "C");
    // The same sum is stored and shown, so the purse is not read again for the display.
    const float total = Purse::Coins() + amount;
    Purse::Store(total);
    if (UIManager::_instance) UIManager::_instance->UpdateCoins(total);
}

void PlayerController::CoinSound(float amount) {
    // Written as a negated comparison so that NaN is turned away too, along with zero and negative
    // amounts.
    if (!(amount > 0)) return;
    // Higher for more: about a fifth up for 8 coins, an octave and a half from 150 on.
    const float semitones = std::min(18.0f, 2.5f * std::log2(std::max(amount, 1.0f)));
    platform::PlayOptions options;
    // Twelve semitones double the pitch: 8 coins give 2.5 * 3 = 7.5 semitones and a pitch of about
    // 1.54, and the cap of 18 gives about 2.83. Amounts up to 1 play at the normal pitch.
    options.pitch = std::pow(2.0f, semitones / 12.0f);
    platform::Audio::Play(scene(), cue::kCoin, options);
}

// Spending the exact balance is allowed: 50 coins cover a price of 50 and leave 0.
bool PlayerController::HasCoins(float amount) { return Purse::Coins() - amount >= 0; }

float PlayerController::GetCoins(float amount) {
    // A refusal leaves the purse and the display untouched. A price of 0 returns 0, so callers
    // should look for -1 and not treat 0 as a failure.
    if (!HasCoins(amount)) return -1;
    const float total = Purse::Coins() - amount;
    Purse::Store(total);
    if (UIManager::_instance) UIManager::_instance->UpdateCoins(total);
    return amount;
}

}  // namespace game
