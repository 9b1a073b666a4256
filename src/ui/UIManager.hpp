#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/SingleInstance.hpp"
#include "flow/GameState.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
enum class AdShowResult;
class Animator;
class Button;
class Slider;
class Text;
}  // namespace platform

namespace game {

class CoinCounter;

// The game's screens: shows the panel of each game state, keeps the level label, progress bar,
// coin counter, loading panel and countdown up to date, opens the reward dialog and creates
// message pop-ups. Its button targets start a run, revive, open and leave the mini shop and ask
// for the coin gift. One per scene (`_instance`); owned by its object; the scene data wires
// every field. Pop-up copies belong to PopUp_parent and live until their close button or a
// change to another game state, whichever comes first.
class UIManager : public platform::Component, public SingleInstance<UIManager> {
public:
    platform::Ref<platform::GameObject> Menu_obj;
    platform::Ref<platform::Text> Level;
    platform::Ref<platform::GameObject> Die_obj;
    platform::Ref<platform::GameObject> ChangeA_Obj;
    platform::Ref<platform::GameObject> Slider_obj;
    platform::Ref<platform::Slider> progress_slider;  // its value is the player's z
    platform::Ref<platform::Text> currectLevel;
    platform::Ref<platform::Text> nextLevel;
    platform::Ref<platform::GameObject> Coin_obj;
    platform::Ref<platform::Text> coin_txt;
    platform::Ref<platform::Animator> coin_amin;  // trigger "enlarge"
    platform::Ref<platform::GameObject> Reward_Obj;
    platform::Ref<platform::Text> reward_heading;
    platform::Ref<platform::Text> reward_amount;
    platform::Ref<platform::Button> double_coins;
    platform::Ref<platform::Button> CollectCoins;
    platform::Ref<platform::GameObject> secondChange_obj;
    platform::Ref<platform::Text> countDown;
    platform::Ref<platform::GameObject> loading;
    platform::Ref<platform::GameObject> Popup_OBJ;  // the hidden template, carries a PopUp
    platform::Ref<platform::GameObject> PopUp_parent;
    // The recipe Popup_OBJ was built from: copies are made from it (the engine copies templates,
    // not live objects).
    const platform::Prefab* popupTemplate = nullptr;
    // Plays each change of the purse on the counter (coins flying in, the count-up).
    platform::Ref<CoinCounter> coinShow;

    void OnGameStateChange(GameState state);
    void Reset();
    void Menu();
    void Play();
    void PreDeath();
    void Die();
    void load(bool b);
    void CountDown(std::int32_t i);
    void UpdateCoins(float c);
    void SetSlider(float min, float max, std::int32_t currentL, std::int32_t nextL);
    void SetSliderValue(float v);
    void ShowReward(std::int32_t amount, const std::string& heading);
    // The menu is on screen with nothing over it (no run, shop, loading panel or reward
    // dialog): where a coin gift may open.
    bool MenuOnTop() const;
    void CollectReward(std::int32_t amount);
    // The doubling advert of the dialog ended. A failed one does not cost the reward: the dialog
    // comes back as it was (or, when another dialog took its place meanwhile, its amount is
    // paid), with the pop-up of an advert that could not be shown.
    void DoublingEnded(platform::AdShowResult result);
    void ShowPopUp(const std::string& message, const std::string& message2);
    void Close_Pop_Up(platform::GameObject& popup);
    // Closes every pop-up copy on screen, as their close buttons would.
    void CloseAllPopUps();

    // Screen buttons.
    void TapToPlay();
    void Revive();
    void NoThanks();  // turns the second chance down
    void EnterShop();
    void ExitMiniShop();
    void CheckForReward();

    // For the state dump: the fields above whose objects are active (in declared order), and the
    // two lines of every pop-up copy on screen, oldest first.
    std::vector<std::string> VisibleFields() const;
    std::vector<std::pair<std::string, std::string>> PopUpTexts() const;
    // The labels' field names and current texts, in declared order.
    std::vector<std::pair<std::string, std::string>> LabelTexts() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The dialog whose doubling advert is on: amount and heading, to give back if it fails.
    std::optional<std::pair<std::int32_t, std::string>> doubling_;

    // Every field above that the state dump reports, by its name, in declared order: the one
    // list a new screen adds its field to.
    template <class Visit>
    void ForEachField(Visit&& visit) const {
        visit("Menu_obj", Menu_obj);
        visit("Level", Level);
        visit("Die_obj", Die_obj);
        visit("ChangeA_Obj", ChangeA_Obj);
        visit("Slider_obj", Slider_obj);
        visit("progress_slider", progress_slider);
        visit("currectLevel", currectLevel);
        visit("nextLevel", nextLevel);
        visit("Coin_obj", Coin_obj);
        visit("coin_txt", coin_txt);
        visit("coin_amin", coin_amin);
        visit("Reward_Obj", Reward_Obj);
        visit("reward_heading", reward_heading);
        visit("reward_amount", reward_amount);
        visit("double_coins", double_coins);
        visit("CollectCoins", CollectCoins);
        visit("secondChange_obj", secondChange_obj);
        visit("countDown", countDown);
        visit("loading", loading);
        visit("Popup_OBJ", Popup_OBJ);
        visit("PopUp_parent", PopUp_parent);
    }
};

}  // namespace game
