/*
 * Builds the widget trees for the reward dialog, pop-ups, coin flights and loading splash, and
 * stores the parts that change later in UIManager or in the component that drives them. Order
 * matters: the reward dialog returns its coin, which can then serve as the starting point for the
 * coin flights. The flights also read the coin counter's widgets from UIManager, so those must be
 * set before that call.
 */
#include "content/DialogScreens.hpp"

#include <string>

#include "content/ScreenKit.hpp"
#include "flow/GameManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/Text.hpp"
#include "platform/widgets/WidgetLayer.hpp"
#include "ui/CoinCounter.hpp"
#include "ui/LoadingSplash.hpp"
#include "ui/PopUp.hpp"
#include "ui/UIManager.hpp"

namespace content {

namespace {

using K = ScreenKit;
using glm::vec2;
using glm::vec4;
using platform::GameObject;

constexpr int kFlyingCoins = 8;
const vec4 kStripe{0.92f, 0.92f, 0.88f, 1};

// A little passer-by in side view, feet on the band: head, body and two legs.
GameObject& Walker(GameObject& band, game::LoadingSplash& splash) {
    // The figure is 190 tall: legs reach from 0 to 80, the body from 70 to 150 and the head from
    // 144 to 190. The small overlaps keep gaps from showing between the parts.
    GameObject& walker = K::Rect(band, "LoadingWalker", K::kBottomLeft, {0, 35}, {90, 190});
    const vec4 skin{1.0f, 0.84f, 0.7f, 1}, trousers{0.2f, 0.31f, 0.51f, 1};
    // Both legs are handed to the splash, so they can be moved apart from the body.
    splash.legLeft = K::Panel(walker, "LoadingWalkerLegLeft", K::kBottom, {-14, 0}, {22, 80}, trousers, 8)
                         .GetComponent<platform::RectTransform>();
    splash.legRight = K::Panel(walker, "LoadingWalkerLegRight", K::kBottom, {14, 0}, {22, 80}, trousers, 8)
                          .GetComponent<platform::RectTransform>();
    K::Panel(walker, "LoadingWalkerBody", K::kBottom, {0, 70}, {60, 80}, K::kBlue, 18);
    K::Panel(walker, "LoadingWalkerHead", K::kTop, {0, 0}, {46, 46}, skin, K::kRound);
    return walker;
}

}  // namespace

platform::RectTransform& DialogScreens::BuildReward(GameObject& canvas, game::UIManager& ui) {
    // The card and everything on it hang under this backdrop, so the one object stored in
    // Reward_Obj stands for the whole dialog.
    GameObject& dim = K::Backdrop(canvas, "Reward", vec4(0, 0, 0, 0.5f), true);
    GameObject& card = K::Panel(dim, "RewardCard", K::kCentre, {0, 0}, {860, 1000}, K::kCard, 40);
    // Heading and amount start empty; their text is set later through these pointers.
    ui.reward_heading = &K::Label(card, "reward_heading", K::kTop, {0, -60}, {800, 110}, "", 72, K::kInk);
    GameObject& coin = K::Coin(card, "RewardCoin", K::kTop, {0, -190}, 160);
    ui.reward_amount = &K::Label(card, "reward_amount", K::kTop, {0, -370}, {800, 140}, "", 120, K::kInk);
    // Both buttons are 160 high and measured from the card's bottom: COLLECT spans 90 to 250 and
    // this one 280 to 440, leaving a gap of 30.
    ui.double_coins =
        &K::MakeButton(card, "double_coins", K::kBottom, {0, 280}, {700, 160}, K::kBlue, "x2  WATCH AD", 64);
    ui.CollectCoins =
        &K::MakeButton(card, "CollectCoins", K::kBottom, {0, 90}, {700, 160}, K::kGreen, "COLLECT", 72);
    ui.CollectCoins->focusFirst = true;  // a gift is never lost to a key pressed without looking
    ui.Reward_Obj = dim;
    return *coin.GetComponent<platform::RectTransform>();
}

const platform::Prefab& DialogScreens::PopUpTemplate() {
    static const platform::Prefab popup("PopUp", [](GameObject& root) {
        // Anchor and pivot are both the centre, so the box stays in the middle of its parent at
        // any screen size.
        root.AddComponent<platform::RectTransform>(K::kCentre, K::kCentre, vec2(0, 0), vec2(860, 520));
        auto& face = root.AddComponent<platform::Image>(vec4(0.12f, 0.14f, 0.22f, 0.97f), true);
        face.cornerRadius = 40;
        root.AddComponent<platform::WidgetLayer>();  // above whatever was open when it came
        // The component points at labels and a button made under the same root, so each pop-up
        // built from this template drives its own widgets.
        auto& lines = root.AddComponent<game::PopUp>();
        lines.message = &K::Label(root, "message", K::kTop, {0, -50}, {820, 110}, "", 50);
        lines.message2 = &K::Label(root, "message2", K::kCentre, {0, 20}, {800, 90}, "", 52, K::kGold);
        lines.close = &K::MakeButton(root, "close", K::kBottom, {0, 50}, {340, 120}, K::kGreen, "OK", 64);
    });
    return popup;
}

void DialogScreens::BuildPopUps(GameObject& canvas, game::UIManager& ui) {
    GameObject& popups = K::Layer(canvas, "PopUps");
    // An instance is placed in the scene besides the template itself. The quaternion is w first,
    // so 1, 0, 0, 0 means no rotation.
    GameObject& popupTemplate =
        canvas.scene().Instantiate(PopUpTemplate(), glm::vec3(0), glm::quat(1, 0, 0, 0), &popups);
    ui.Popup_OBJ = popupTemplate;
    ui.PopUp_parent = popups;
    // Points at a function static, so it remains valid for the rest of the program.
    ui.popupTemplate = &PopUpTemplate();
}

void DialogScreens::BuildCoinFlights(GameObject& canvas, game::UIManager& ui, platform::RectTransform& from,
                                     platform::RectTransform& to, platform::Text& rolling) {
    GameObject& layer = K::Layer(canvas, "CoinFlights");
    auto& counter = layer.AddComponent<game::CoinCounter>();
    // These three are taken from UIManager as they are now. Assigning other widgets there later
    // would not reach the counter.
    counter.counter = ui.Coin_obj;
    counter.animator = ui.coin_amin;
    counter.total = ui.coin_txt;
    counter.rolling = &rolling;
    counter.source = &from;
    counter.target = &to;
    for (int i = 0; i < kFlyingCoins; ++i) {
        GameObject& coin = K::Coin(layer, "FlyingCoin" + std::to_string(i), K::kBottomLeft, {0, 0}, 72);
        // The centre pivot makes a coin's position mean its middle, measured from the layer's
        // bottom left corner, instead of the coin's own corner.
        coin.GetComponent<platform::RectTransform>()->pivot = K::kCentre;
        // The coins are made up front and start switched off, so a payment can reuse them instead
        // of creating objects.
        coin.SetActive(false);
        counter.coins.emplace_back(coin);
    }
    ui.coinShow = &counter;
}

void DialogScreens::BuildLoading(GameObject& canvas, game::UIManager& ui) {
    GameObject& panel = K::Backdrop(canvas, "Loading", vec4(0.09f, 0.1f, 0.15f, 1), true);
    auto& splash = panel.AddComponent<game::LoadingSplash>();
    // Takes its length from GameManager's constant, so splash and game flow share one duration.
    splash.seconds = game::GameManager::kLoadingSeconds;
    // A zebra crossing across the splash, as wide as the screen is.
    GameObject& crossing = K::Rect(panel, "LoadingCrossing", K::kBottom, {0, 300}, {0, 260});
    auto* band = crossing.GetComponent<platform::RectTransform>();
    // The band's own width is 0; the full horizontal stretch supplies the parent's width, while
    // the height stays at 260.
    band->stretch = {1, 0};
    // Stripes from the middle out, enough for the widest landscape screen and one pitch of drift.
    for (int i = 0; i < 22; ++i) {
        // Spacing comes from the splash's own pitch, so the layout agrees with the value it holds.
        // The index runs from -12 to 9 around the middle: stripe 12 sits at x = 90, stripe 0
        // twelve pitches to its left and stripe 21 nine to its right.
        GameObject& stripe =
            K::Panel(crossing, "LoadingStripe" + std::to_string(i), K::kCentre,
                     {splash.stripePitch * static_cast<float>(i - 12) + 90, 0}, {110, 260}, kStripe, 8);
        splash.stripes.emplace_back(stripe.GetComponent<platform::RectTransform>());
    }
    splash.walker = Walker(crossing, splash).GetComponent<platform::RectTransform>();
    GameObject& column = K::SafeColumn(panel, "LoadingColumn");
    K::Label(column, "LoadingTitle", K::kCentre, {0, 200}, {1000, 210}, "JAYWALK", 160);
    K::Label(column, "LoadingText", K::kCentre, {0, 20}, {900, 80}, "LOADING...", 60, K::kGold);
    GameObject& bar = K::Rect(column, "LoadingBar", K::kCentre, {0, -70}, {560, 28});
    // Runs from 0 to 1 and starts empty, so the splash can set it as a fraction of the loading
    // time.
    auto& fill = bar.AddComponent<platform::Slider>(0.0f, 1.0f, 0.0f);
    fill.backgroundColor = vec4(1, 1, 1, 0.15f);
    fill.fillColor = K::kGold;
    splash.bar = fill;
    ui.loading = panel;
}

}  // namespace content
