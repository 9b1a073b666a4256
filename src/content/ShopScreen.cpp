/*
 * Lays out the character shop and hands its widgets to the objects that drive them. Build makes
 * one column on the canvas, sends taps on BACK to the UIManager and on the arrows to the
 * MiniShopUI, and fills the fields of the MiniShopUI and of a ShopDetails component added to the
 * column. The price text goes to both of these, so a change to it has to suit both. The select, ad
 * and coin buttons get no handler here.
 */
#include "content/ShopScreen.hpp"

#include <string>

#include "content/Catalogue.hpp"
#include "content/ScreenKit.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"
#include "shop/MiniShopUI.hpp"
#include "ui/ShopDetails.hpp"
#include "ui/UIManager.hpp"

namespace content {

namespace {

using K = ScreenKit;
using glm::vec2;
using glm::vec4;
using platform::GameObject;

constexpr float kDotPitch = 44;  // canvas units from one page dot to the next

void PageDots(GameObject& shop, game::ShopDetails& details) {
    const std::size_t count = Catalogue::Characters().charactors.size();
    // One pitch for each dot keeps the row centred whatever the count. With 4 characters it is 176
    // wide and the dots' centres lie at 22, 66, 110 and 154; taking off 12, half a dot, turns a
    // centre into the left edge that the offset places.
    const float width = kDotPitch * static_cast<float>(count);
    GameObject& row = K::Rect(shop, "PageDots", K::kTop, {0, -412}, {width, 28});
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& dot = K::Panel(row, "PageDot" + std::to_string(i), K::kLeft,
                                   {kDotPitch * (static_cast<float>(i) + 0.5f) - 12, 0}, {24, 24},
                                   details.dotDim, K::kRound);
        // Added in catalogue order, so a dot's index is that of its character.
        details.dots.emplace_back(dot.GetComponent<platform::Image>());
    }
}

// The padlock beside the unlock button: a shackle over a gold body.
GameObject& Lock(GameObject& shop, vec2 offset) {
    GameObject& lock = K::Rect(shop, "locked", K::kBottom, offset, {190, 180});
    const vec4 steel{0.78f, 0.78f, 0.84f, 1};
    // The posts' outer edges, 43 + 12 = 55 to each side, meet the ends of the 110 wide top. Posts
    // of 90 and a body of 115 overlap by 25 in a height of 180, and the body comes last so that it
    // covers their lower ends.
    K::Panel(lock, "LockShackleTop", K::kTop, {0, 0}, {110, 24}, steel, 12);
    K::Panel(lock, "LockShackleLeft", K::kTop, {-43, 0}, {24, 90}, steel, 10);
    K::Panel(lock, "LockShackleRight", K::kTop, {43, 0}, {24, 90}, steel, 10);
    GameObject& body = K::Panel(lock, "LockBody", K::kBottom, {0, 0}, {190, 115}, K::kGold, 18);
    K::Label(body, "LockCaption", K::kCentre, {0, 0}, {182, 115}, "LOCKED", K::kSmallest, K::kInk);
    return lock;
}

}  // namespace

void ShopScreen::Build(GameObject& canvas, game::UIManager& ui, game::MiniShopUI& panel) {
    GameObject& shop = K::SafeColumn(canvas, "CharacterChange");
    auto& details = shop.AddComponent<game::ShopDetails>();
    details.names = {{"default", "CLASSIC"}};

    auto& exit =
        K::MakeButton(shop, "ShopExitButton", K::kTopLeft, {30, -30}, {240, 110}, K::kShade, "BACK", 56);
    exit.AddSceneHandler(ui, [&ui] { ui.ExitMiniShop(); });
    K::Label(shop, "ShopTitle", K::kTop, {0, -190}, {1000, 125}, "CHARACTERS", 96);
    details.name = &K::Label(shop, "character_name", K::kTop, {0, -322}, {800, 80}, "", 64, K::kGold);
    PageDots(shop, details);

    // The arrows flank the character, not the screen's edges, so a wide screen keeps them close.
    auto& previous =
        K::MakeButton(shop, "PreviousButton", K::kCentre, {-430, 0}, {140, 220}, K::kShade, "<", 110);
    previous.AddSceneHandler(panel, [&panel] { panel.goPrevious(); });
    // The face shows only an arrow sign, so the label puts the button's purpose into words.
    previous.label = "PREVIOUS CHARACTER";
    auto& next = K::MakeButton(shop, "NextButton", K::kCentre, {430, 0}, {140, 220}, K::kShade, ">", 110);
    next.AddSceneHandler(panel, [&panel] { panel.goNext(); });
    next.label = "NEXT CHARACTER";

    // Below the character's feet: the lock on the left, then the one button.
    const vec2 slot{60, 110}, size{560, 180};
    // Works out to x = 60 - 280 - 130 = -350: the lock, 190 wide, ends at -255 and the button
    // begins at -220, 35 further right.
    panel.locked = Lock(shop, {slot.x - size.x * 0.5f - 130, slot.y});
    // This button, the SELECTED label, the ad button and the coin button share one slot and size,
    // so they cover each other unless one at most is shown. Nothing here hides any of them.
    panel.select_btn = &K::MakeButton(shop, "select_btn", K::kBottom, slot, size, K::kGreen, "SELECT", 80);
    // The label carries its own backing, so showing and hiding it takes both.
    GameObject& selected = K::Panel(shop, "selected_txt", K::kBottom, slot, size, K::kShade);
    panel.selected_txt = &selected.AddComponent<platform::Text>("SELECTED", 80.0f, K::kGold);
    panel.ad_btn = &K::MakeButton(shop, "ad_btn", K::kBottom, slot, size, K::kBlue, "WATCH AD TO UNLOCK", 46);
    // Put together by hand because it carries two lines, the price above and the shortfall below.
    GameObject& coinButton = K::Panel(shop, "coin_btn", K::kBottom, slot, size, K::kGold);
    panel.coin_price_txt =
        &K::Label(coinButton, "coin_price_txt", K::kTop, {0, -20}, {size.x, 100}, "0 C", 80, K::kInk);
    details.shortfall = &K::Label(coinButton, "coin_shortfall", K::kBottom, {0, 12}, {size.x, 50}, "",
                                  K::kSmallest, K::kWhite);
    details.price = panel.coin_price_txt;
    details.priceButton = coinButton.GetComponent<platform::Image>();
    panel.coin_btn = &coinButton.AddComponent<platform::Button>();
    ui.ChangeA_Obj = shop;
}

}  // namespace content
