/*
 * Builds the menu's widgets and the coin counter, and ties them to the UIManager in both
 * directions: buttons call its methods, and its fields receive the labels and objects it works
 * with. The coin counter has a column of its own on the canvas, apart from the one stored as the
 * menu.
 */
#include "content/MenuScreen.hpp"

#include <memory>

#include "content/ScreenKit.hpp"
#include "content/SettingsScreen.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/effects/AnimatorController.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Text.hpp"
#include "ui/GiftTimer.hpp"
#include "ui/UIManager.hpp"

namespace content {

namespace {

using K = ScreenKit;
using platform::GameObject;

// Built on the first call and then shared. The "enlarge" trigger leads to Enlarge from any state,
// and a transition without conditions leads back to Idle, so a caller only has to set the trigger.
std::shared_ptr<const platform::AnimatorController> CoinCounterController() {
    static const auto controller = [] {
        auto c = std::make_shared<platform::AnimatorController>();
        c->AddTrigger("enlarge").AddState("Idle").AddState("Enlarge", 0.3f, false);
        c->AddAnyStateTransition("Enlarge", {platform::AnimatorCondition::If("enlarge")}, 0.05f, true);
        c->AddTransition("Enlarge", "Idle", {}, 0.1f, 0.3f);
        return std::shared_ptr<const platform::AnimatorController>(c);
    }();
    return controller;
}

// A corner badge: a caption on the left, a number on the right.
GameObject& Badge(GameObject& parent, const std::string& name, glm::vec2 corner, glm::vec2 offset) {
    // Offsets run right and up, so a badge in a top corner needs a negative y, and one on the
    // right a negative x, to stay on screen.
    return K::Panel(parent, name, corner, offset, {330, 110}, K::kShade, 24);
}

}  // namespace

void MenuScreen::Build(GameObject& canvas, game::UIManager& ui) {
    GameObject& menu = K::SafeColumn(canvas, "Menu");
    GameObject& badge = Badge(menu, "LevelBadge", K::kTopLeft, {30, -30});
    K::Label(badge, "LevelCaption", K::kLeft, {25, 0}, {145, 60}, "LEVEL", K::kSmallest, K::kGold,
             platform::TextAlignment::Left);
    ui.Level = &K::Label(badge, "Level", K::kRight, {-25, 0}, {130, 90}, "1", 72, K::kWhite,
                         platform::TextAlignment::Right);

    // The badge starts at 30 and is 330 wide, so it ends at 360 and the gear leaves a gap of 20. A
    // wider badge means moving the gear too.
    SettingsScreen::AddGearButton(menu, K::kTopLeft, {380, -15});  // beside the level badge

    K::Label(menu, "MenuTitle", K::kTop, {0, -200}, {1000, 195}, "JAYWALK", 150);
    K::Label(menu, "MenuHint", K::kTop, {0, -400}, {1000, 60}, "hold to walk  -  lift to stop", K::kSmallest,
             glm::vec4(1, 1, 1, 0.85f));

    auto& play = K::MakeButton(menu, "PlayButton", K::kBottom, {0, 300}, {640, 200}, K::kGreen, "PLAY", 100);
    // The handlers capture ui by reference, so it must still exist whenever one runs.
    play.AddSceneHandler(ui, [&ui] { ui.TapToPlay(); });
    play.focusFirst = true;
    auto& shop = K::MakeButton(menu, "ShopButton", K::kBottomLeft, {40, 60}, {380, 170}, K::kPurple, "SHOP");
    shop.AddSceneHandler(ui, [&ui] { ui.EnterShop(); });

    // The gift button says how long until the gift is due.
    GameObject& gift = K::Panel(menu, "GiftButton", K::kBottomRight, {-40, 60}, {380, 170}, K::kOrange);
    K::Label(gift, "GiftButton_label", K::kTop, {0, -18}, {380, 90}, "GIFT", 72);
    auto& timer = gift.AddComponent<game::GiftTimer>();
    timer.label = &K::Label(gift, "gift_wait", K::kBottom, {0, 12}, {380, 50}, "", K::kSmallest,
                            glm::vec4(1, 1, 1, 0.9f));
    gift.AddComponent<platform::Button>().AddSceneHandler(ui, [&ui] { ui.CheckForReward(); });
    ui.Menu_obj = menu;
}

MenuScreen::Counter MenuScreen::BuildCoins(GameObject& canvas, game::UIManager& ui) {
    GameObject& corner = K::SafeColumn(canvas, "CoinCorner");
    GameObject& coins = Badge(corner, "Coins", K::kTopRight, {-30, -30});
    GameObject& icon = K::Coin(coins, "CoinIcon", K::kLeft, {20, 0}, 70);
    ui.coin_txt = &K::Label(coins, "coin_txt", K::kRight, {-30, 0}, {200, 90}, "0", 64, K::kWhite,
                            platform::TextAlignment::Right);
    // Same place, size and font size as coin_txt, so either can stand in for the other. It starts
    // disabled, or the two numbers would be drawn over each other.
    auto& rolling = K::Label(coins, "coin_roll", K::kRight, {-30, 0}, {200, 90}, "0", 64, K::kWhite,
                             platform::TextAlignment::Right);
    rolling.SetEnabled(false);
    ui.coin_amin = &coins.AddComponent<platform::Animator>(CoinCounterController());
    ui.Coin_obj = coins;
    // Both are references into the scene, valid only as long as the counter's objects live.
    return {rolling, *icon.GetComponent<platform::RectTransform>()};
}

}  // namespace content
