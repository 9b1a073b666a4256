#include "ui/UIManager.hpp"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "flow/GameManager.hpp"
#include "flow/SoundCues.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/services/AdShowResult.hpp"
#include "platform/widgets/Announcer.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/Text.hpp"
#include "player/CoinText.hpp"
#include "player/PlayerController.hpp"
#include "shop/MiniShopUI.hpp"
#include "shop/ShopManager.hpp"
#include "ui/CoinCounter.hpp"
#include "ui/PopUp.hpp"

namespace game {

namespace {

void Show(const platform::Ref<platform::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// Tests the whole parent chain, so an object under a hidden panel does not count as shown.
bool Shown(const platform::Ref<platform::GameObject>& object) {
    return object && object->activeInHierarchy();
}

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void SetCameraAvatar(bool on) {
    GameManager* flow = GameManager::_instance;
    if (flow && flow->CameraBlendStates) flow->CameraBlendStates->SetBool("Avatar", on);
}

// Places `copy` under its new parent with the same rectangle on screen as `original`.
void KeepScreenRect(platform::GameObject& copy, const platform::GameObject& original) {
    auto* from = original.GetComponent<platform::RectTransform>();
    auto* to = copy.GetComponent<platform::RectTransform>();
    // Without both rectangles the copy stays where Instantiate and SetParent left it.
    if (!from || !to) return;
    const platform::CanvasRect target = from->rect();
    to->size = from->size;
    to->pivot = from->pivot;
    to->anchor = from->anchor;
    to->stretch = from->stretch;
    to->safeArea = from->safeArea;
    // With a zero offset, rect() tells where the anchor alone puts the copy under its own parent;
    // the gap to the target is the offset needed. A target corner at (100, 50) and a copy at (30,
    // 20) give (70, 30).
    to->offset = {0, 0};
    const platform::CanvasRect at = to->rect();
    to->offset = target.min - at.min;
}

// Moves a pop-up copy up or down, as little as it takes, so that it covers none of the panel's
// buttons; where neither way fits on the screen it stays where it is.
void KeepClearOfButtons(platform::GameObject& copy, const platform::GameObject& panel) {
    constexpr float kGap = 40;  // canvas units between the message and the buttons
    auto* placed = copy.GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = platform::Canvas::Find(copy.scene());
    if (!placed || !canvas) return;
    std::vector<platform::Button*> buttons;
    panel.GetComponentsInChildren(buttons);
    const platform::CanvasRect card = placed->rect();
    float low = card.max.y, high = card.min.y;  // the band the buttons it meets take up
    for (const platform::Button* button : buttons) {
        const auto* face = button->gameObject().GetComponent<platform::RectTransform>();
        if (!face || !button->isActiveAndEnabled() || face->rect().Overlap(card).empty()) continue;
        low = std::min(low, face->rect().min.y);
        high = std::max(high, face->rect().max.y);
    }
    if (low >= high) return;  // it meets none
    const platform::CanvasRect room = canvas->SafeArea();
    const float down = (low - kGap) - card.max.y;  // to just below the buttons
    const float up = (high + kGap) - card.min.y;   // to just above them
    const bool downFits = card.min.y + down >= room.min.y, upFits = card.max.y + up <= room.max.y;
    if (!downFits && !upFits) return;
    const float shift = downFits && (!upFits || -down <= up) ? down : up;
    placed->offset.y += shift;
}

}  // namespace

void UIManager::OnCreate() { ClaimInstance(); }

void UIManager::OnEnable() { GameManager::GameStateChange.Add(this, &UIManager::OnGameStateChange); }

void UIManager::OnDisable() { GameManager::GameStateChange.Remove(this, &UIManager::OnGameStateChange); }

void UIManager::OnGameStateChange(GameState state) {
    // A message belongs to the screen it was shown on: none is left over the next one (a run
    // started with the menu's gift message still up could be neither walked nor revived).
    if (GameManager::_instance && state != GameManager::_instance->gameState()) CloseAllPopUps();
    Reset();
    switch (state) {
        case GameState::menu:
            Menu();
            break;
        case GameState::play:
        case GameState::revivePlay:
            Play();
            break;
        case GameState::over:
            Die();
            break;
        case GameState::reviveMode:
            PreDeath();
            break;
        case GameState::completed:
            break;
    }
}

void UIManager::Reset() {
    // The loading panel and the pop-up copies stay as they are.
    Show(Menu_obj, false);
    Show(Die_obj, false);
    Show(ChangeA_Obj, false);
    Show(Slider_obj, false);
    Show(Coin_obj, false);
    Show(secondChange_obj, false);
    Show(Reward_Obj, false);
    Show(Popup_OBJ, false);
}

void UIManager::Menu() {
    Show(Menu_obj, true);
    Show(Coin_obj, true);
    // Without a GameManager the label keeps its old text.
    if (GameManager::_instance) SetText(Level, std::to_string(GameManager::_instance->data.level));
}

void UIManager::Play() { Show(Slider_obj, true); }

void UIManager::PreDeath() {
    Show(secondChange_obj, true);
    platform::Announcer::Of(scene()).Say("SECOND CHANCE");
}

void UIManager::Die() { Show(Die_obj, true); }

void UIManager::load(bool b) { Show(loading, b); }

void UIManager::CountDown(std::int32_t i) {
    SetText(countDown, std::to_string(i));
    platform::Audio::Play(scene(), cue::kTick);
    platform::Announcer::Of(scene()).Say(std::to_string(i));
}

void UIManager::UpdateCoins(float c) {
    SetText(coin_txt, CoinText(c));
    if (coin_amin) coin_amin->SetTrigger("enlarge");
    if (coinShow) coinShow->Show(c);
}

void UIManager::SetSlider(float min, float max, std::int32_t currentL, std::int32_t nextL) {
    if (progress_slider) {
        progress_slider->SetValue(0);
        progress_slider->SetMaxValue(max);
        progress_slider->SetMinValue(min);
    }
    SetText(currectLevel, std::to_string(currentL));
    SetText(nextLevel, std::to_string(nextL));
}

void UIManager::SetSliderValue(float v) {
    if (progress_slider) progress_slider->SetValue(v);
}

void UIManager::ShowReward(std::int32_t amount, const std::string& heading) {
    Show(Reward_Obj, true);
    SetText(reward_amount, std::to_string(amount) + "C");
    SetText(reward_heading, heading);
    platform::Announcer::Of(scene()).Say(heading + " " + std::to_string(amount) + "C");
    // Each button acts once, on the amount of the dialog now on screen.
    if (CollectCoins) {
        CollectCoins->RemoveAllListeners();
        CollectCoins->AddListener(*this, [this, amount] { CollectReward(amount); });
    }
    if (double_coins) {
        double_coins->RemoveAllListeners();
        double_coins->AddListener(*this, [this, amount, heading] {
            // Without an advert the dialog stays, and with it the reward; showReward says why.
            ShopManager* shop = ShopManager::_instance;
            if (!shop || !shop->DoubleCoinsWithAds(static_cast<float>(amount))) return;
            Show(Reward_Obj, false);
            doubling_ = {amount, heading};
        });
    }
}

bool UIManager::MenuOnTop() const {
    const GameManager* flow = GameManager::_instance;
    if (!flow || flow->gameState() != GameState::menu) return false;
    // A doubling advert stands over the menu until it ends: a gift opened under it would
    // fill the screen behind the advert.
    return Shown(Menu_obj) && !Shown(Reward_Obj) && !Shown(loading) && !doubling_;
}

void UIManager::DoublingEnded(platform::AdShowResult result) {
    if (!doubling_) return;
    const auto [amount, heading] = *doubling_;
    doubling_.reset();
    // Watched, it has paid; skipped, the player forwent it.
    if (result != platform::AdShowResult::failed) return;
    // The reward comes back as it was; if another dialog took its place meanwhile (a gift), the
    // single amount is paid instead.
    if (Shown(Reward_Obj)) {
        if (ShopManager::_instance) ShopManager::_instance->CollectCoins(amount);
    } else {
        ShowReward(amount, heading);
    }
    ShowPopUp("The Ads are Being Loaded", "Try Next Time");
}

void UIManager::CollectReward(std::int32_t amount) {
    Show(Reward_Obj, false);
    if (ShopManager::_instance) ShopManager::_instance->CollectCoins(amount);
}

void UIManager::ShowPopUp(const std::string& message, const std::string& message2) {
    platform::Log::Info("SHOW POPUP");
    platform::Announcer::Of(scene()).Say(message + " " + message2);
    if (!popupTemplate || !Popup_OBJ || !PopUp_parent) return;
    platform::GameObject& copy = scene().Instantiate(*popupTemplate, Popup_OBJ->transform().position(),
                                                     glm::quat(1, 0, 0, 0), PopUp_parent.get());
    copy.SetParent(PopUp_parent.get(), true);  // the newest copy is the last child
    KeepScreenRect(copy, *Popup_OBJ);
    copy.transform().SetLocalScale(glm::vec3(1));
    // Nothing may stand between the finger and the second chance's choices.
    if (Shown(secondChange_obj)) KeepClearOfButtons(copy, *secondChange_obj);
    if (auto* lines = copy.GetComponent<PopUp>()) {
        SetText(lines->message, message);
        SetText(lines->message2, message2);
        if (lines->close) {
            lines->close->RemoveAllListeners();
            const platform::Ref<platform::GameObject> self(copy);
            lines->close->AddListener(*this, [this, self] {
                if (self) Close_Pop_Up(*self);
            });
        }
    }
    copy.SetActive(true);
}

void UIManager::Close_Pop_Up(platform::GameObject& popup) { platform::Destroy(popup); }

void UIManager::CloseAllPopUps() {
    if (!PopUp_parent) return;
    for (platform::GameObject* child : PopUp_parent->children()) {
        if (child == Popup_OBJ.get() || child->isDestroyPending()) continue;
        child->SetActive(false);  // gone from the screen and from taps at once
        Close_Pop_Up(*child);
    }
}

void UIManager::TapToPlay() {
    if (GameManager::_instance) GameManager::_instance->gameState(GameState::play);
}

void UIManager::Revive() {
    if (GameManager::_instance) GameManager::_instance->WatchAdToRevive();
}

void UIManager::NoThanks() {
    if (GameManager::_instance) GameManager::_instance->EndCountdown();
}

// Reset also hides the coin counter, so it has to be shown again after it. The game state is not
// changed here.
void UIManager::EnterShop() {
    SetCameraAvatar(true);
    Reset();
    Show(ChangeA_Obj, true);
    Show(Coin_obj, true);
    if (ShopManager::_instance) ShopManager::_instance->initMiniShop();
}

// Menu must come after Reset, which would otherwise hide the menu and the coin counter again.
void UIManager::ExitMiniShop() {
    Reset();
    Menu();
    SetCameraAvatar(false);
    if (PlayerController::_instance) PlayerController::_instance->InitCharactor();
}

void UIManager::CheckForReward() {
    // The shop supplies the routine, but it is started on this component.
    if (ShopManager::_instance) StartRoutine(ShopManager::_instance->CheckForReward());
}

// ---- For the state dump ----

namespace {

template <class Widget>
platform::GameObject* ObjectOf(const platform::Ref<Widget>& field) {
    // A GameObject field is already the object, while a widget has to be asked for its own. The
    // choice is made at compile time, so gameObject() is not required of GameObject itself.
    if constexpr (std::is_same_v<Widget, platform::GameObject>) {
        return field.get();
    } else {
        return field ? &field->gameObject() : nullptr;
    }
}

}  // namespace

std::vector<std::string> UIManager::VisibleFields() const {
    std::vector<std::string> visible;
    ForEachField([&visible](const char* name, const auto& field) {
        const platform::GameObject* object = ObjectOf(field);
        if (object && object->activeInHierarchy()) visible.emplace_back(name);
    });
    return visible;
}

std::vector<std::pair<std::string, std::string>> UIManager::LabelTexts() const {
    std::vector<std::pair<std::string, std::string>> texts;
    ForEachField([&texts](const char* name, const auto& field) {
        // The generic parameter is a const reference; without decay_t the type would never equal
        // Ref<Text>. Labels on hidden panels are listed too, unlike in VisibleFields.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, platform::Ref<platform::Text>>) {
            if (field) texts.emplace_back(name, field->text);
        }
    });
    // This label belongs to the mini shop, so ForEachField cannot reach it and it is added at the
    // end.
    if (MiniShopUI::_instance && MiniShopUI::_instance->coin_price_txt)
        texts.emplace_back("coin_price_txt", MiniShopUI::_instance->coin_price_txt->text);
    return texts;
}

std::vector<std::pair<std::string, std::string>> UIManager::PopUpTexts() const {
    std::vector<std::pair<std::string, std::string>> popups;
    if (!PopUp_parent) return popups;
    // ShowPopUp adds each copy as the last child, so child order is oldest first.
    for (platform::GameObject* child : PopUp_parent->children()) {
        // The template carries a PopUp as well and must not be listed. A copy just closed can
        // still be among the children, awaiting destruction.
        if (child == Popup_OBJ.get() || child->isDestroyPending() || !child->activeInHierarchy()) continue;
        const auto* lines = child->GetComponent<PopUp>();
        if (!lines) continue;
        // An unwired line becomes an empty string, so the pop-up is still listed.
        popups.emplace_back(lines->message ? lines->message->text : "",
                            lines->message2 ? lines->message2->text : "");
    }
    return popups;
}

}  // namespace game
