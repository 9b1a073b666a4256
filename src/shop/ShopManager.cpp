#include "shop/ShopManager.hpp"

#include <cstdlib>

#include "ads/ADManager.hpp"
#include "flow/GameManager.hpp"
#include "persistence/DataManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "player/CoinText.hpp"
#include "player/PlayerController.hpp"
#include "shop/GiftClock.hpp"
#include "shop/MiniShopUI.hpp"
#include "ui/StorageNotice.hpp"
#include "ui/UIManager.hpp"

namespace game {

namespace {

// The outfit record as stored; a fresh one when there is none to read.
CharactorData LoadOutfit() {
    if (auto record = DataManager::LoadCharactorData()) return std::move(*record);
    return CharactorData();
}

void PopUp(const std::string& message, const std::string& message2) {
    if (UIManager::_instance) UIManager::_instance->ShowPopUp(message, message2);
}

}  // namespace

void ShopManager::OnCreate() { ClaimInstance(); }

void ShopManager::OnStart() {
    if (!isInstance()) return;
    // The advertising client is initialised once more here; a repeated initialisation is harmless.
    ADManager::InitializeClient(
        scene(), ADManager::_instance ? ADManager::_instance->gameId : AdSettings{}.gameId, false);
    for (const Charactor& entry : characterDB.charactors) charactorDictionary.emplace(entry.ID, entry);
}

// The gift's wait for the menu ends with the object's routines; the gift itself stays due.
void ShopManager::OnDisable() { grantedDue_.reset(); }

void ShopManager::OnUpdate() {
    if (!check) return;
    check = false;
    StartRoutine(CheckForReward());
}

const Charactor* ShopManager::getCharactor(const std::string& id) const {
    const auto found = charactorDictionary.find(id);
    return found == charactorDictionary.end() ? nullptr : &found->second;
}

const Charactor* ShopManager::onDisplay() const {
    const auto& list = characterDB.charactors;
    if (currOnDisplayIndex < 0 || static_cast<std::size_t>(currOnDisplayIndex) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(currOnDisplayIndex)];
}

void ShopManager::Wear(const Charactor& entry) {
    if (!playerMeshRenderer) return;
    playerMeshRenderer->SetSharedMesh(entry.mesh);
    playerMeshRenderer->SetSharedMaterial(entry.mat);
}

void ShopManager::initMiniShop() {
    // The shop always opens on the second entry (a checked catalogue has at least two).
    currOnDisplayIndex = 1;
    const Charactor* entry = onDisplay();
    if (!entry) return;
    Wear(*entry);
    ShopHelperMethod();
}

void ShopManager::ScrollCharactors(std::int32_t side) {
    const auto last = static_cast<std::int32_t>(characterDB.charactors.size()) - 1;
    std::int32_t next = currOnDisplayIndex;
    if (side == -1) {
        if (currOnDisplayIndex - 1 < 0) return;
        next = currOnDisplayIndex - 1;
    } else if (side == 1) {
        if (currOnDisplayIndex + 1 > last) return;
        next = currOnDisplayIndex + 1;
    } else {
        return;
    }
    currOnDisplayIndex = next;
    ShopHelperMethod();
}

void ShopManager::ShopHelperMethod() {
    const Charactor* entry = onDisplay();
    if (!entry) return;
    Wear(*entry);
    const bool owned = entry->buymethod == ShopBuyType::included || LoadOutfit().isCharactorOwned(entry->ID);
    const std::string price = CoinText(entry->price);
    const bool selected =
        PlayerController::_instance && PlayerController::_instance->charactorId == entry->ID;
    if (UI) UI->init(entry->buymethod, owned, selected, entry->ID, price);
}

void ShopManager::Select(const std::string& id) {
    CharactorData record = LoadOutfit();
    record.currentCharactorId = id;
    DataManager::SaveCharactorData(record);
    PlayerController* player = PlayerController::_instance;
    if (player) player->InitCharactor();
    ShopHelperMethod();
    if (!player) return;
    player->anim_reset();
    if (player->anim) player->anim->SetTrigger("wave");
}

void ShopManager::BuyWithCoins(const std::string& id) {
    const Charactor* entry = getCharactor(id);
    if (!entry) return;  // the panel only passes catalogue IDs
    const float price = entry->price;
    PlayerController* player = PlayerController::_instance;
    if (!player || !player->HasCoins(price)) {
        PopUp("OPS", "Looks like you need more coins");
        return;
    }
    // The unlock is on disk before the coins leave the purse: a failed save or a crash in between
    // costs the player nothing.
    if (!SaveUnlock(id)) {
        PopUp("OPS", "Could not save, your coins are kept");
        if (StorageNotice::_instance) StorageNotice::_instance->Told();
        return;
    }
    player->GetCoins(price);
    ShopHelperMethod();
}

bool ShopManager::SaveUnlock(const std::string& id) {
    CharactorData record = LoadOutfit();
    record.addRecentlyPurchased(id);
    return DataManager::SaveCharactorData(record);
}

void ShopManager::UpdateCharactorData(const std::string& id) {
    SaveUnlock(id);
    ShopHelperMethod();
}

void ShopManager::WacthAdToBuy(const std::string& id) {
    platform::Log::Info("BuyWithAds");
    if (showReward(AdPlacementId::Buy)) adCharactorId = id;
}

void ShopManager::Ad_Buy() {
    if (adCharactorId) UpdateCharactorData(*adCharactorId);
}

// ---- Coin rewards ----

std::int32_t ShopManager::getFullTime() { return GiftClock::Now(); }

std::int32_t ShopManager::DueTime() const { return grantedDue_ ? *grantedDue_ : GiftClock::StoredDue(); }

std::int64_t ShopManager::SecondsUntilGift() const { return GiftClock::Until(DueTime()); }

platform::Routine ShopManager::CheckForReward() {
    // A gift granted and not yet open counts as given: a second check reports the wait, and
    // one that finds even that due (a run longer than the gift's time) leaves it to open alone.
    const std::int32_t t = DueTime();
    const GameState askedIn = GameManager::_instance ? GameManager::_instance->gameState() : GameState::menu;
    bool granted = false;
    if (GiftClock::Until(t) <= 0) {
        if (grantedDue_) co_return;
        granted = true;
        grantedDue_ = GiftClock::Later(GiftClock::Now(), rewardTime);
    }
    const platform::Ref<ShopManager> self(this);
    co_await platform::Wait(0.1);
    if (!self) co_return;  // the shop went while the check waited (run by another object)
    if (granted) {
        if (UIManager::_instance && UIManager::_instance->MenuOnTop()) {
            OpenGift();
        } else {
            // A run (or the shop, or another dialog) came up meanwhile: the gift waits for the
            // menu and stays due on disk, so quitting before then does not lose it either.
            StartRoutine(GiftForTheMenu());
        }
        co_return;
    }
    const std::int64_t minutes = GiftClock::Until(t) / 60;
    const std::int64_t seconds = std::llabs(-GiftClock::Until(t) + 60 * minutes);
    // The answer belongs to the screen that asked: a run that started meanwhile is not covered by it.
    if (!GameManager::_instance || GameManager::_instance->gameState() == askedIn)
        PopUp("NO REAWRD, CHECK LATER IN ",
              std::to_string(minutes) + " MIN " + std::to_string(seconds) + " Sec");
    platform::Log::Info(std::to_string(GiftClock::Until(t)));
}

void ShopManager::OpenGift() {
    // Spent now it is on screen, and only now: a game that ends before it opens keeps it due.
    grantedDue_.reset();
    GiftClock::StoreDue(GiftClock::Later(GiftClock::Now(), rewardTime));
    // Drawn as it opens, so a gift held over a run leaves that run's draws alone.
    const int amount = platform::Random::Range(5, 39);
    UIManager::_instance->ShowReward(amount, "Daily Coins");
}

platform::Routine ShopManager::GiftForTheMenu() {
    // Looked at when each frame ends, so the gift opens in the frame the menu comes back.
    while (!UIManager::_instance || !UIManager::_instance->MenuOnTop()) co_await platform::EndOfFrame();
    OpenGift();
}

void ShopManager::CollectCoins(std::int32_t amount) {
    if (PlayerController::_instance) PlayerController::_instance->AddCoins(static_cast<float>(amount));
}

bool ShopManager::DoubleCoinsWithAds(float amount) {
    if (!showReward(AdPlacementId::Double_Coins)) return false;
    Ad_Double_coins_amount = amount + amount;
    return true;
}

void ShopManager::DepositCoins() {
    if (PlayerController::_instance) PlayerController::_instance->AddCoins(Ad_Double_coins_amount);
}

// ---- Adverts ----

bool ShopManager::showReward(AdPlacementId placement) {
    if (ADManager::_instance && ADManager::_instance->ShowRewardedVideo(placement)) return true;
    PopUp("The Ads are Being Loaded", "Try Next Time");
    return false;
}

void ShopManager::Revive() {
    GameManager* flow = GameManager::_instance;
    if (flow && flow->TakeReviveRequest()) flow->gameState(GameState::revivePlay);
}

std::string ShopManager::panelState() const { return UI ? UI->shown() : std::string(); }

}  // namespace game
