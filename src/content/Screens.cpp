/*
 * Builds the main canvas with its menu, progress bar, shop, coin counter, second chance, game
 * over, reward, settings, pop-up and loading screens. Screens::Build puts the UIManager and
 * MiniShopUI on the canvas first, then each builder creates its widgets and stores pointers to
 * them in those two components. Button handlers call back into the same components by reference.
 * Creation order is also draw order, and the panels can be hidden only after the builders have
 * filled in the pointers.
 */
#include "content/Screens.hpp"

#include <string>

#include "content/SettingsScreen.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/effects/AnimatorController.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/Text.hpp"
#include "shop/MiniShopUI.hpp"
#include "ui/PopUp.hpp"
#include "ui/UIManager.hpp"

namespace content {

namespace {

using glm::vec2;
using glm::vec4;
using platform::GameObject;

// Anchors: where on the parent a widget hangs (and, as its pivot, which of its own points).
const vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};
const vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
// The canvas and the full-screen panels all use this fixed size, so offsets in this file assume
// 1080 by 1920 units.
const vec2 kFull{1080, 1920};

// The palette: a night street with bright, friendly controls.
const vec4 kWhite{1, 1, 1, 1}, kInk{0.1f, 0.11f, 0.16f, 1}, kGold{1.0f, 0.8f, 0.15f, 1};
const vec4 kGreen{0.18f, 0.74f, 0.36f, 1}, kBlue{0.2f, 0.5f, 0.95f, 1}, kPurple{0.55f, 0.3f, 0.85f, 1};
const vec4 kOrange{1.0f, 0.55f, 0.15f, 1}, kShade{0, 0, 0, 0.45f}, kCard{0.97f, 0.96f, 0.93f, 1};

GameObject& Rect(GameObject& parent, const std::string& name, vec2 anchor, vec2 offset, vec2 size) {
    GameObject& object = parent.scene().CreateObject(name, &parent);
    // The anchor serves as the pivot too, so a widget at kBottomRight needs a negative x and a
    // positive y offset to move inwards.
    object.AddComponent<platform::RectTransform>(anchor, anchor, offset, size);
    return object;
}

GameObject& Panel(GameObject& parent, const std::string& name, vec2 anchor, vec2 offset, vec2 size,
                  vec4 color, bool blocksTaps = false) {
    GameObject& object = Rect(parent, name, anchor, offset, size);
    // With blocksTaps left at false the image is only drawn; the full-screen panels pass true to
    // keep taps from the widgets below.
    object.AddComponent<platform::Image>(color, blocksTaps);
    return object;
}

platform::Text& Label(GameObject& parent, const std::string& name, vec2 anchor, vec2 offset, vec2 size,
                      const std::string& text, float fontSize, vec4 color = kWhite,
                      platform::TextAlignment align = platform::TextAlignment::Center) {
    GameObject& object = Rect(parent, name, anchor, offset, size);
    return object.AddComponent<platform::Text>(text, fontSize, color, align);
}

// A coloured button with its caption as a child label ("<name>_label").
platform::Button& MakeButton(GameObject& parent, const std::string& name, vec2 anchor, vec2 offset, vec2 size,
                             vec4 color, const std::string& caption, float fontSize = 72) {
    GameObject& object = Panel(parent, name, anchor, offset, size, color);
    // The caption's object is named after the button, so names stay unique only if button names
    // are.
    Label(object, name + "_label", kCentre, {0, 0}, size, caption, fontSize);
    return object.AddComponent<platform::Button>();
}

// A title with a soft drop shadow under it.
void Title(GameObject& parent, const std::string& name, vec2 anchor, vec2 offset, const std::string& text,
           float fontSize) {
    // The box grows with the font: 150 gives a height of 195.
    const vec2 size{1000, fontSize * 1.3f};
    // Created before the title itself so that it is drawn underneath, 6 units right and 6 down. A
    // caller that needs to change the text later should use Label, as no pointer comes back from
    // here.
    Label(parent, name + "_shadow", anchor, offset + vec2(6, -6), size, text, fontSize, vec4(0, 0, 0, 0.5f));
    Label(parent, name, anchor, offset, size, text, fontSize);
}

// Gives the coin counter its short swell. The controller is built on the first call and shared as
// const afterwards.
std::shared_ptr<const platform::AnimatorController> CoinCounterController() {
    static const auto controller = [] {
        auto c = std::make_shared<platform::AnimatorController>();
        c->AddTrigger("enlarge").AddState("Idle").AddState("Enlarge", 0.3f, false);
        // Accepted from any state, so the trigger does not depend on the counter having returned
        // to Idle.
        c->AddAnyStateTransition("Enlarge", {platform::AnimatorCondition::If("enlarge")}, 0.05f, true);
        // The condition list is empty, so the return to Idle needs no trigger from the game.
        c->AddTransition("Enlarge", "Idle", {}, 0.1f, 0.3f);
        return std::shared_ptr<const platform::AnimatorController>(c);
    }();
    return controller;
}

// Builds the start screen. Everything hangs under one object, so hiding Menu_obj takes the title,
// badge and buttons together.
void BuildMenu(GameObject& canvas, game::UIManager& ui) {
    GameObject& menu = Rect(canvas, "Menu", kCentre, {0, 0}, kFull);
    Title(menu, "MenuTitle", kTop, {0, -200}, "JAYWALK", 150);
    Label(menu, "MenuHint", kTop, {0, -360}, {1000, 60}, "hold to walk  -  lift to stop", 44,
          vec4(1, 1, 1, 0.85f));
    GameObject& badge = Panel(menu, "LevelBadge", kTop, {0, -520}, {420, 170}, kShade);
    Label(badge, "LevelCaption", kTop, {0, -15}, {420, 50}, "LEVEL", 40, kGold);
    // The number's box starts 65 below the badge's top, just where the caption's box ends (15 +
    // 50). A larger font for either needs a taller badge.
    ui.Level = &Label(badge, "Level", kBottom, {0, 5}, {420, 100}, "1", 90);

    auto& play = MakeButton(menu, "PlayButton", kBottom, {0, 520}, {640, 200}, kGreen, "PLAY", 100);
    play.AddSceneHandler(ui, [&ui] { ui.TapToPlay(); });
    // Shop and gift stand side by side: with a width of 380 and a margin of 80 they leave 160
    // between them, and their tops at 405 stay below the play button, which starts at 520.
    auto& shop = MakeButton(menu, "ShopButton", kBottomLeft, {80, 235}, {380, 170}, kPurple, "SHOP");
    shop.AddSceneHandler(ui, [&ui] { ui.EnterShop(); });
    auto& gift = MakeButton(menu, "GiftButton", kBottomRight, {-80, 235}, {380, 170}, kOrange, "GIFT");
    gift.AddSceneHandler(ui, [&ui] { ui.CheckForReward(); });
    SettingsScreen::AddGearButton(menu, kTopLeft, {40, -40});
    ui.Menu_obj = menu;
}

// Builds the coin counter in the top right corner, separate from the menu so that it can be shown
// without it.
void BuildCoins(GameObject& canvas, game::UIManager& ui) {
    GameObject& coins = Panel(canvas, "Coins", kTopRight, {-40, -40}, {330, 110}, kShade);
    GameObject& icon = Panel(coins, "CoinIcon", kLeft, {20, 0}, {70, 70}, kGold);
    Label(icon, "CoinIconMark", kCentre, {0, 0}, {70, 70}, "C", 48, vec4(0.55f, 0.35f, 0, 1));
    // Aligned right, so a growing number extends to the left, towards the icon. The box starts 10
    // units after the icon ends.
    ui.coin_txt = &Label(coins, "coin_txt", kRight, {-30, 0}, {200, 90}, "0", 64, kWhite,
                         platform::TextAlignment::Right);
    // The animator is on the counter's panel, the parent of both the icon and the number.
    ui.coin_amin = &coins.AddComponent<platform::Animator>(CoinCounterController());
    ui.Coin_obj = coins;
}

// Builds the level progress bar: the current level on the left, the next on the right and the
// slider between them. The slider runs from 0 to 1, so progress has to be given as a fraction.
void BuildProgress(GameObject& canvas, game::UIManager& ui) {
    GameObject& bar = Rect(canvas, "Progress", kTop, {0, -80}, {940, 130});
    GameObject& from = Panel(bar, "CurrentLevelBadge", kLeft, {0, 0}, {120, 120}, kGreen);
    ui.currectLevel = &Label(from, "currectLevel", kCentre, {0, 0}, {120, 120}, "1", 60);
    GameObject& to = Panel(bar, "NextLevelBadge", kRight, {0, 0}, {120, 120}, kShade);
    ui.nextLevel = &Label(to, "nextLevel", kCentre, {0, 0}, {120, 120}, "2", 60);
    // The two badges leave 700 of the bar's 940 units, so a track of 640 has 30 free at each end.
    GameObject& track = Rect(bar, "progress_slider", kCentre, {0, 0}, {640, 40});
    auto& slider = track.AddComponent<platform::Slider>(0.0f, 1.0f, 0.0f);
    slider.backgroundColor = vec4(0, 0, 0, 0.45f);
    slider.fillColor = kGold;
    ui.progress_slider = &slider;
    ui.Slider_obj = bar;
}

// Builds the character shop. Here panel is the MiniShopUI component, not a widget: browsing goes
// to it, while leaving the shop goes to the UIManager, which also holds the shop's root object.
void BuildShop(GameObject& canvas, game::UIManager& ui, game::MiniShopUI& panel) {
    GameObject& shop = Rect(canvas, "CharacterChange", kCentre, {0, 0}, kFull);
    Title(shop, "ShopTitle", kTop, {0, -200}, "CHARACTERS", 96);
    auto& exit = MakeButton(shop, "ShopExitButton", kTopLeft, {40, -40}, {240, 110}, kShade, "BACK", 56);
    exit.AddSceneHandler(ui, [&ui] { ui.ExitMiniShop(); });
    auto& previous = MakeButton(shop, "PreviousButton", kLeft, {40, 0}, {140, 220}, kShade, "<", 110);
    previous.AddSceneHandler(panel, [&panel] { panel.goPrevious(); });
    auto& next = MakeButton(shop, "NextButton", kRight, {-40, 0}, {140, 220}, kShade, ">", 110);
    next.AddSceneHandler(panel, [&panel] { panel.goNext(); });

    // The lock hangs above the character on display.
    GameObject& lock = Rect(shop, "locked", kCentre, {0, 220}, {200, 210});
    const vec4 steel{0.78f, 0.78f, 0.84f, 1};
    Panel(lock, "LockShackleTop", kTop, {0, 0}, {130, 26}, steel);
    // The 130 wide top bar spans 35 to 165 of the lock's 200, so an inset of 35 puts both side
    // bars flush with its ends.
    Panel(lock, "LockShackleLeft", kTopLeft, {35, 0}, {26, 100}, steel);
    Panel(lock, "LockShackleRight", kTopRight, {-35, 0}, {26, 100}, steel);
    // Created after the shackle to cover its lower ends: the side bars are 100 long and the body
    // starts 80 down, which hides the last 20.
    GameObject& body = Panel(lock, "LockBody", kBottom, {0, 0}, {200, 130}, kGold);
    Label(body, "LockCaption", kCentre, {0, 0}, {200, 130}, "LOCKED", 40, kInk);
    panel.locked = lock;

    // The select button, selected label, ad button and coin button fill exactly the same slot, so
    // only one of them should be active at a time.
    const vec2 slot{0, 290}, size{640, 190};
    panel.select_btn = &MakeButton(shop, "select_btn", kBottom, slot, size, kGreen, "SELECT", 80);
    // The label carries its own backing, so showing and hiding it takes both.
    GameObject& selected = Panel(shop, "selected_txt", kBottom, slot, size, kShade);
    panel.selected_txt = &selected.AddComponent<platform::Text>("SELECTED", 80.0f, kGold);
    panel.ad_btn = &MakeButton(shop, "ad_btn", kBottom, slot, size, kBlue, "WATCH AD TO UNLOCK", 50);
    // Built without MakeButton, which does not hand back its caption, because the price text has
    // to be reachable through coin_price_txt.
    GameObject& coinButton = Panel(shop, "coin_btn", kBottom, slot, size, kGold);
    panel.coin_price_txt = &Label(coinButton, "coin_price_txt", kCentre, {0, 0}, size, "0 C", 80, kInk);
    panel.coin_btn = &coinButton.AddComponent<platform::Button>();
    ui.ChangeA_Obj = shop;
}

// Builds the offer to revive over a dimmed screen that blocks taps. Only the revive button is
// wired here; the countdown text starts at 10 and changes through ui.countDown.
void BuildSecondChance(GameObject& canvas, game::UIManager& ui) {
    GameObject& panel = Panel(canvas, "SecondChance", kCentre, {0, 0}, kFull, vec4(0, 0, 0, 0.55f), true);
    Title(panel, "SecondChanceTitle", kTop, {0, -420}, "SECOND CHANCE", 100);
    GameObject& ring = Panel(panel, "CountDownRing", kCentre, {0, 180}, {340, 340}, kOrange);
    GameObject& inner = Panel(ring, "CountDownInner", kCentre, {0, 0}, {290, 290}, kInk);
    ui.countDown = &Label(inner, "countDown", kCentre, {0, 0}, {290, 290}, "10", 190, kWhite);
    // Reaches from 360 to 160 below the centre, under the ring, which ends 10 above it. The hint
    // starts 20 further down.
    auto& revive = MakeButton(panel, "ReviveButton", kCentre, {0, -260}, {640, 200}, kGreen, "REVIVE", 96);
    revive.AddSceneHandler(ui, [&ui] { ui.Revive(); });
    Label(panel, "ReviveHint", kCentre, {0, -410}, {900, 60}, "watch an ad and keep walking", 44);
    ui.secondChange_obj = panel;
}

// Builds the game over panel, a red tint that blocks taps. It holds no buttons, so it closes only
// through ui.Die_obj.
void BuildGameOver(GameObject& canvas, game::UIManager& ui) {
    GameObject& panel =
        Panel(canvas, "GameOver", kCentre, {0, 0}, kFull, vec4(0.35f, 0.02f, 0.05f, 0.6f), true);
    Title(panel, "GameOverTitle", kCentre, {0, 120}, "GAME OVER", 130);
    Label(panel, "GameOverHint", kCentre, {0, -20}, {900, 60}, "look both ways next time", 48);
    ui.Die_obj = panel;
}

// Builds the reward card over a dimmed screen. The heading and amount start empty and need their
// text set before the card is shown, and the two buttons get no handler here, only a pointer in
// the UIManager.
void BuildReward(GameObject& canvas, game::UIManager& ui) {
    GameObject& dim = Panel(canvas, "Reward", kCentre, {0, 0}, kFull, vec4(0, 0, 0, 0.5f), true);
    GameObject& card = Panel(dim, "RewardCard", kCentre, {0, 0}, {860, 1000}, kCard);
    ui.reward_heading = &Label(card, "reward_heading", kTop, {0, -60}, {800, 110}, "", 72, kInk);
    GameObject& coin = Panel(card, "RewardCoin", kTop, {0, -190}, {160, 160}, kGold);
    Label(coin, "RewardCoinMark", kCentre, {0, 0}, {160, 160}, "C", 110, vec4(0.55f, 0.35f, 0, 1));
    ui.reward_amount = &Label(card, "reward_amount", kTop, {0, -370}, {800, 140}, "", 120, kInk);
    ui.double_coins =
        &MakeButton(card, "double_coins", kBottom, {0, 280}, {700, 160}, kBlue, "x2  WATCH AD", 64);
    // Ends 250 above the card's bottom edge, leaving 30 below the double button, which starts at
    // 280.
    ui.CollectCoins = &MakeButton(card, "CollectCoins", kBottom, {0, 90}, {700, 160}, kGreen, "COLLECT", 72);
    // Stores the dimming layer, not the card, so that both disappear together.
    ui.Reward_Obj = dim;
}

void BuildLoading(GameObject& canvas, game::UIManager& ui) {
    // Opaque, unlike the other backdrops, so nothing of the scene's other widgets shows through
    // while loading.
    GameObject& panel = Panel(canvas, "Loading", kCentre, {0, 0}, kFull, vec4(0.09f, 0.1f, 0.15f, 1), true);
    // A zebra crossing across the bottom of the splash.
    for (int i = 0; i < 6; ++i) {
        // Each stripe is 110 wide and starts 180 after the one before, leaving gaps of 70. The
        // last begins at 45 + 900 = 945 and ends at 1055, within the 1080 of the panel.
        Panel(panel, "LoadingStripe" + std::to_string(i), kBottomLeft,
              {45.0f + 180.0f * static_cast<float>(i), 300}, {110, 260}, vec4(0.92f, 0.92f, 0.88f, 1));
    }
    Title(panel, "LoadingTitle", kCentre, {0, 200}, "JAYWALK", 160);
    Label(panel, "LoadingText", kCentre, {0, 20}, {900, 80}, "LOADING...", 60, kGold);
    ui.loading = panel;
}

}  // namespace

const platform::Prefab& Screens::PopUpTemplate() {
    // Constructed once on the first call and kept for the rest of the program, so its address can
    // be stored in ui.popupTemplate. The lambda captures nothing and works only on the root it is
    // given, so a PopUp is wired to the labels and button made in the same run.
    static const platform::Prefab popup("PopUp", [](GameObject& root) {
        root.AddComponent<platform::RectTransform>(kCentre, kCentre, vec2(0, 0), vec2(860, 520));
        // Takes taps over its own area, so they do not reach widgets behind the box.
        root.AddComponent<platform::Image>(vec4(0.12f, 0.14f, 0.22f, 0.97f), true);
        auto& lines = root.AddComponent<game::PopUp>();
        lines.message = &Label(root, "message", kTop, {0, -50}, {820, 110}, "", 50);
        lines.message2 = &Label(root, "message2", kCentre, {0, 20}, {800, 90}, "", 52, kGold);
        lines.close = &MakeButton(root, "close", kBottom, {0, 50}, {340, 120}, kGreen, "OK", 64);
    });
    return popup;
}

// Assembles the whole canvas under the given parent and returns it with its two main components.
Screens::Built Screens::Build(GameObject& parent) {
    platform::Scene& scene = parent.scene();
    GameObject& canvas = scene.CreateObject("Canvas", &parent);
    canvas.AddComponent<platform::RectTransform>(kCentre, kCentre, vec2(0, 0), kFull);
    // Both components must exist before the builders run, as these store widget pointers in them
    // and bind handlers to them.
    auto& ui = canvas.AddComponent<game::UIManager>();
    auto& miniShop = canvas.AddComponent<game::MiniShopUI>();

    // Children in draw order: later ones are on top.
    BuildMenu(canvas, ui);
    BuildProgress(canvas, ui);
    BuildShop(canvas, ui, miniShop);
    // Follows the shop so that the coin counter stays visible over it.
    BuildCoins(canvas, ui);
    BuildSecondChance(canvas, ui);
    BuildGameOver(canvas, ui);
    BuildReward(canvas, ui);
    SettingsScreen::Build(canvas);
    GameObject& popups = Rect(canvas, "PopUps", kCentre, {0, 0}, kFull);
    // An instance with no offset and the identity rotation (w comes first in glm::quat), placed
    // under the layer that also serves as PopUp_parent. It is hidden below, while the prefab
    // itself is kept for making more.
    GameObject& popupTemplate =
        scene.Instantiate(PopUpTemplate(), glm::vec3(0), glm::quat(1, 0, 0, 0), &popups);
    ui.Popup_OBJ = popupTemplate;
    ui.PopUp_parent = popups;
    ui.popupTemplate = &PopUpTemplate();
    // Comes last so that it covers everything, pop-ups included.
    BuildLoading(canvas, ui);

    // Every pointer here is used without a check, so each builder has to have set its own by now.
    // The loading panel and the settings screen are not in the list and stay as they were built.
    for (GameObject* panel :
         {ui.Menu_obj.get(), ui.Slider_obj.get(), ui.ChangeA_Obj.get(), ui.Coin_obj.get(),
          ui.secondChange_obj.get(), ui.Die_obj.get(), ui.Reward_Obj.get(), ui.Popup_OBJ.get()}) {
        panel->SetActive(false);
    }
    // Runs after BuildShop has filled in the shop's widget pointers.
    miniShop.Reset();
    return {canvas, ui, miniShop};
}

}  // namespace content
