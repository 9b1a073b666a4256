/*
 * Checks how layers change the order in which widgets are drawn, and with it who gets a tap.
 * Widgets outside any layer are drawn first, then the layers by band, and within a band the one
 * opened last comes on top. Drawing runs from bottom to top while taps are tried from top to
 * bottom, so tests compare the draw order from the tree with the hits and reachable buttons from
 * the router. Opening is simulated by switching an object off and on again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/WidgetLayer.hpp"
#include "platform/widgets/WidgetRouter.hpp"
#include "platform/widgets/WidgetTree.hpp"
#include "support/PlacedWidget.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Button;
using platform::GameObject;
using platform::WidgetLayer;
using platform::WidgetRouter;
using Names = std::vector<std::string>;

// Widgets laid out from the canvas' bottom-left corner (the reference, 1080 x 1920).
class WidgetLayerTest : public testing::Test {
protected:
    testing_support::TestWorld world;
    WidgetRouter& router = WidgetRouter::Of(world.scene());

    GameObject& Widget(const std::string& name, glm::vec2 min, glm::vec2 size, GameObject* parent = nullptr) {
        return testing_support::PlacedWidget(world.scene(), name, min, size, parent);
    }
    // A full-screen window that blocks taps, with a button in its middle.
    GameObject& Window(const std::string& name, WidgetLayer::Band band = WidgetLayer::Band::dialogs) {
        // The window covers the canvas and its image blocks taps. The button spans (340,
        // 860)-(740, 1060), so its centre is (540, 960), the middle of the canvas, where the tests
        // tap. Windows made one after another thus compete for the same point.
        GameObject& window = Widget(name, {0, 0}, {1080, 1920});
        window.AddComponent<platform::Image>(glm::vec4(0, 0, 0, 0.5f), true);
        window.AddComponent<WidgetLayer>(band);
        Widget(name + "Button", {340, 860}, {400, 200}, &window).AddComponent<Button>();
        return window;
    }
    // Activating again counts as opening, which moves the object's layer to the top of its band.
    // The object is not created anew, so this tells the order of opening from the order of
    // creation.
    static void Reopen(GameObject& object) {
        object.SetActive(false);
        object.SetActive(true);
    }
    Names DrawOrder() {
        Names names;
        // Collect lists widgets from the bottom up: a name further back in the list is drawn over
        // those before it.
        for (auto* rect : tree.Collect(world.scene())) names.push_back(rect->gameObject().name());
        return names;
    }
    Names Reachable() {
        Names names;
        for (const auto& entry : router.ReachableButtons())
            names.push_back(entry.button->gameObject().name());
        return names;
    }
    std::string Hit(glm::vec2 at) {
        const Button* button = router.HitTest(at);
        return button ? button->gameObject().name() : "";
    }

    platform::WidgetTree tree;
};

TEST_F(WidgetLayerTest, WhatOpensLaterIsDrawnAboveAndTakesTheTap) {
    GameObject& settings = Window("Settings");
    GameObject& popup = Window("PopUp");
    Widget("Menu", {0, 0}, {1080, 1920}).AddComponent<Button>();  // made last, but no layer
    EXPECT_EQ(DrawOrder(), (Names{"Menu", "Settings", "SettingsButton", "PopUp", "PopUpButton"}));
    EXPECT_EQ(Hit({540, 960}), "PopUpButton");
    Reopen(settings);  // the settings opened over the pop-up
    EXPECT_EQ(DrawOrder(), (Names{"Menu", "PopUp", "PopUpButton", "Settings", "SettingsButton"}));
    EXPECT_EQ(Hit({540, 960}), "SettingsButton");
    // Menu is a button over the whole canvas, so it would take this tap if the window's image let
    // it through.
    EXPECT_EQ(Hit({10, 10}), "") << "its backdrop swallows the rest";
    settings.SetActive(false);
    EXPECT_EQ(Hit({540, 960}), "PopUpButton");
    popup.GetComponent<WidgetLayer>()->SetEnabled(false);  // a plain widget again, in its place
    // Without its layer the pop-up falls back to creation order, and it was made before Menu. The
    // settings are inactive and therefore not listed.
    EXPECT_EQ(DrawOrder(), (Names{"PopUp", "PopUpButton", "Menu"}));
}

TEST_F(WidgetLayerTest, AHigherBandStaysAboveWhateverOpensLater) {
    // Made first and never reopened, yet drawn last: the band is compared before the time of
    // opening. The advert is the newest and is even reopened, but stays at the bottom as a dialog,
    // with the decorations between the two.
    Window("Loading", WidgetLayer::Band::splash);
    GameObject& coins = Widget("CoinFlights", {0, 0}, {10, 10});
    coins.AddComponent<WidgetLayer>(WidgetLayer::Band::decorations);
    GameObject& advert = Window("Advert");
    Reopen(advert);
    EXPECT_EQ(DrawOrder(), (Names{"Advert", "AdvertButton", "CoinFlights", "Loading", "LoadingButton"}));
}

TEST_F(WidgetLayerTest, ALayerInsideALayerKeepsItsPlaceInTheOuterOne) {
    GameObject& outer = Window("Outer");
    GameObject& inner = Widget("Inner", {0, 0}, {10, 10}, &outer);
    // A layer sorts only when it is outermost. Reopening Inner after Later has opened lifts it
    // neither over its sibling After nor over the other window.
    inner.AddComponent<WidgetLayer>();
    Widget("After", {0, 0}, {10, 10}, &outer);
    Window("Later");
    Reopen(inner);
    EXPECT_EQ(DrawOrder(), (Names{"Outer", "OuterButton", "Inner", "After", "Later", "LaterButton"}));
}

// The buttons a finger can press, topmost first, each with the part of it on the canvas.
TEST_F(WidgetLayerTest, ReachableButtonsAreTheOnesAFingerCanPressInTheOrderATapTriesThem) {
    // Covered lies wholly under Card, UnderAButton wholly under OverIt, which shows that a button
    // covers as well as a blocking image. Strip hides only 300 to 400 of PartlyCovered's 100 to
    // 500, so a finger still finds it. OffTheEdge has half its width on the canvas and Gone has
    // none.
    Widget("Covered", {100, 100}, {200, 100}).AddComponent<Button>();
    Widget("UnderAButton", {700, 100}, {100, 100}).AddComponent<Button>();
    Widget("OverIt", {650, 50}, {200, 200}).AddComponent<Button>();
    Widget("PartlyCovered", {100, 1500}, {400, 100}).AddComponent<Button>();
    Widget("OffTheEdge", {-100, 1700}, {200, 100}).AddComponent<Button>();
    Widget("Gone", {-500, 1700}, {200, 100}).AddComponent<Button>();
    Widget("Card", {0, 0}, {400, 400}).AddComponent<platform::Image>(glm::vec4(1), true);
    Widget("Strip", {300, 1400}, {100, 400}).AddComponent<platform::Image>(glm::vec4(1), true);
    EXPECT_EQ(Reachable(), (Names{"OffTheEdge", "PartlyCovered", "OverIt"}));
    const auto& list = router.ReachableButtons();
    EXPECT_EQ(list[0].rect, (platform::CanvasRect{{0, 1700}, {100, 1800}})) << "cut to the canvas";
    // The rectangle is cut by the canvas only. What Strip covers is not taken away, so not every
    // point of it can be pressed.
    EXPECT_EQ(list[1].rect, (platform::CanvasRect{{100, 1500}, {500, 1600}})) << "drawn whole";
    Window("Dialog");
    EXPECT_EQ(Reachable(), (Names{"DialogButton"}));
}

}  // namespace
