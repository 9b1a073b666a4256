/*
 * Drives keyboard focus over the buttons of a scene: which buttons the keys can reach, where
 * arrows and Tab lead, and when a key press clicks. The focus exists before its ring is shown, and
 * the first step or press only brings the ring on. Only buttons of the topmost layer are
 * candidates, and they are listed in reading order, which both Tab and ties between arrow targets
 * follow. The fixture builds a small menu and a pop-up, and records clicks by button name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Text.hpp"
#include "platform/widgets/WidgetFocus.hpp"
#include "platform/widgets/WidgetLayer.hpp"
#include "support/PlacedWidget.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Button;
using platform::GameObject;
using platform::WidgetFocus;
using Move = WidgetFocus::Move;
using Names = std::vector<std::string>;

// Widgets laid out from the canvas' bottom-left corner (the reference, 1080 x 1920).
class WidgetFocusTest : public testing::Test {
protected:
    testing_support::TestWorld world;
    WidgetFocus& focus = WidgetFocus::Of(world.scene());

    GameObject& Widget(const std::string& name, glm::vec2 min, glm::vec2 size, GameObject* parent = nullptr) {
        return testing_support::PlacedWidget(world.scene(), name, min, size, parent);
    }
    Button& Add(const std::string& name, glm::vec2 min, glm::vec2 size = {200, 100},
                GameObject* parent = nullptr) {
        auto& button = Widget(name, min, size, parent).AddComponent<Button>();
        // The name is captured by copy, since the parameter is gone by the time a click comes. The
        // handler appends to clicked, which lets a test check both which buttons were pressed and
        // how often.
        button.AddSceneHandler([this, name] { clicked.push_back(name); });
        return button;
    }
    // The menu as the game lays it out: the gear at the top, PLAY in the middle, SHOP and GIFT
    // in the bottom corners.
    void Menu() {
        Add("Gear", {380, 1700}, {140, 140});
        // focusFirst puts the layer's first focus on PLAY, although the gear comes before it in
        // reading order.
        Add("Play", {220, 300}, {640, 200}).focusFirst = true;
        Add("Shop", {40, 60}, {380, 170});
        Add("Gift", {660, 60}, {380, 170});
    }
    // A message over everything, with its own button.
    GameObject& PopUp() {
        GameObject& card = Widget("PopUp", {110, 700}, {860, 520});
        card.AddComponent<platform::Image>(glm::vec4(0, 0, 0, 1), true);
        // The layer is what takes the menu's buttons out of reach of the keys. The card itself
        // leaves parts of the menu uncovered, and Close counts as part of the layer because it is
        // a child of the card.
        card.AddComponent<platform::WidgetLayer>();
        Add("Close", {370, 750}, {340, 120}, &card);
        return card;
    }
    std::string Focused() {
        const Button* button = focus.focused();
        return button ? button->gameObject().name() : "";
    }
    Names Candidates() {
        Names names;
        for (const auto& c : focus.Candidates()) names.push_back(c.button->gameObject().name());
        return names;
    }
    void Show() {
        // The first step only lights the ring, so tests call this to make their next step a real
        // move. When the ring is already on nothing is done, as a step would then move the focus.
        if (!focus.shown()) focus.Step(Move::next);
    }

    Names clicked;
};

TEST_F(WidgetFocusTest, TheButtonsAreTheTopLayersInReadingOrder) {
    Menu();
    EXPECT_EQ(Candidates(), (Names{"Gear", "Play", "Shop", "Gift"}));
    // Asking for the focus does not light the ring or need a key; the layer has a focus as soon as
    // it has buttons.
    EXPECT_EQ(Focused(), "Play") << "the layer's first focus";
    GameObject& popup = PopUp();
    EXPECT_EQ(Candidates(), (Names{"Close"})) << "a finger could still reach the menu round it, the keys not";
    EXPECT_EQ(Focused(), "Close");
    popup.SetActive(false);
    // The menu's focus outlives the pop-up, so closing a message does not send the player back to
    // the start of the list.
    EXPECT_EQ(Focused(), "Play") << "back where it was";
}

// Rows from the top, left to right; a button joins the row of one above it whose height holds
// its middle.
TEST_F(WidgetFocusTest, ReadingOrderGoesRowByRow) {
    Add("RightHigh", {700, 1000}, {200, 200});
    // Its middle is at 950 + 100 = 1050, inside RightHigh's 1000 to 1200. The two make one row,
    // and there x = 100 comes before x = 700 although LeftLower stands lower.
    Add("LeftLower", {100, 950}, {200, 200});  // its middle lies within RightHigh's height
    Add("Below", {400, 600});
    Add("Top", {400, 1500});
    EXPECT_EQ(Candidates(), (Names{"Top", "LeftLower", "RightHigh", "Below"}));
}

TEST_F(WidgetFocusTest, ArrowsGoToTheNearestButtonThatWay) {
    Menu();
    Show();
    struct Case {
        const char* from;
        Move move;
        const char* to;
    };
    // PLAY's centre is (540, 400), SHOP's (230, 145) and GIFT's (850, 145). Both lie 310 to the
    // side and 255 down, a true tie, so the expected answer to "down" rests on reading order
    // alone.
    const Case cases[] = {
        {"Play", Move::up, "Gear"},   {"Play", Move::down, "Shop"},  // a tie: the first in reading order
        {"Play", Move::left, "Shop"}, {"Play", Move::right, "Gift"}, {"Shop", Move::right, "Gift"},
        {"Shop", Move::up, "Play"},   {"Gift", Move::up, "Play"},    {"Gear", Move::down, "Play"},
        {"Gear", Move::up, "Gear"},  // nothing that way: it stays
        {"Shop", Move::left, "Shop"},
    };
    for (const Case& c : cases) {
        // Puts the focus on the row's starting button first, so no row depends on where the one
        // before it ended.
        for (const auto& candidate : focus.Candidates()) {
            if (candidate.button->gameObject().name() == c.from) focus.FocusOn(*candidate.button);
        }
        focus.Step(c.move);
        EXPECT_EQ(Focused(), c.to) << "from " << c.from << " " << static_cast<int>(c.move);
    }
}

// The landscape menu: the gear stands over SHOP, PLAY off to the right.
TEST_F(WidgetFocusTest, AnArrowBackTheWayItCameGoesBackThere) {
    // SHOP spans 40 to 420 across and so lies straight below the gear, while PLAY starts at 400.
    // By position alone, down from the gear means SHOP; only the memory of the last arrow makes it
    // PLAY.
    Add("Gear", {40, 1700}, {140, 140});
    Add("Play", {400, 300}, {600, 200}).focusFirst = true;
    Add("Shop", {40, 60}, {380, 170});
    Show();
    focus.Step(Move::up);
    EXPECT_EQ(Focused(), "Gear");
    focus.Step(Move::down);
    EXPECT_EQ(Focused(), "Play") << "where it came from, not SHOP below the gear";
    focus.Step(Move::down);
    EXPECT_EQ(Focused(), "Shop");
    focus.Step(Move::up);
    focus.Step(Move::up);
    EXPECT_EQ(Focused(), "Gear") << "from SHOP the gear is above";
    // Next and previous cancel out, so the focus is on the gear again and only the memory differs.
    // Down now goes by position.
    focus.Step(Move::next);
    focus.Step(Move::previous);
    focus.Step(Move::down);
    EXPECT_EQ(Focused(), "Shop") << "after Tab the way back is forgotten";
}

TEST_F(WidgetFocusTest, TabGoesRoundTheReadingOrder) {
    Menu();
    focus.Step(Move::next);
    EXPECT_EQ(Focused(), "Play") << "the first key only shows where the focus is";
    Names seen;
    // Four steps over four buttons make one full round: it starts after PLAY, goes from the last
    // button, GIFT, to the first, the gear, and ends on PLAY.
    for (int i = 0; i < 4; ++i) {
        focus.Step(Move::next);
        seen.push_back(Focused());
    }
    EXPECT_EQ(seen, (Names{"Shop", "Gift", "Gear", "Play"}));
    focus.Step(Move::previous);
    EXPECT_EQ(Focused(), "Gear");
}

TEST_F(WidgetFocusTest, AKeyPressesOnlyALitButton) {
    Menu();
    // A press has two stages. With the ring out it only lights it and returns false, so a player
    // never presses a button that was not shown as focused; the next press clicks. Hide puts the
    // first stage back.
    EXPECT_FALSE(focus.Press()) << "the ring was out: it comes on, nothing is pressed";
    EXPECT_TRUE(focus.shown());
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(focus.Press());
    EXPECT_EQ(clicked, (Names{"Play"}));
    focus.Hide();
    EXPECT_FALSE(focus.Press());
    EXPECT_EQ(clicked, (Names{"Play"}));
}

TEST_F(WidgetFocusTest, FocusGoesOnlyToAButtonOfTheTopLayer) {
    Menu();
    // Taken before the pop-up opens, while PLAY is still the focus. Afterwards focused() would
    // give Close.
    Button& play = *focus.focused();
    PopUp();
    EXPECT_FALSE(focus.FocusOn(play)) << "under the message";
    EXPECT_FALSE(focus.shown());
    EXPECT_EQ(Focused(), "Close");
}

TEST_F(WidgetFocusTest, NoButtonNoFocus) {
    Menu();
    GameObject& splash = Widget("Splash", {0, 0}, {1080, 1920});
    splash.AddComponent<platform::Image>(glm::vec4(1), true);
    // The splash layer is on top but holds no button. The focus does not fall through to the menu
    // beneath: there are no candidates, so neither a step nor a press lights the ring.
    splash.AddComponent<platform::WidgetLayer>(platform::WidgetLayer::Band::splash);
    EXPECT_EQ(Focused(), "");
    focus.Step(Move::down);
    EXPECT_FALSE(focus.shown()) << "no ring with nothing to show it on";
    EXPECT_FALSE(focus.Press());
}

// The name a screen reader says: the label, else the texts on the button's face.
TEST_F(WidgetFocusTest, AButtonIsNamedByItsFaceOrItsLabel) {
    Button& gift = Add("Gift", {0, 0});
    Widget("Caption", {0, 50}, {200, 50}, &gift.gameObject()).AddComponent<platform::Text>("GIFT");
    Widget("Wait", {0, 0}, {200, 50}, &gift.gameObject()).AddComponent<platform::Text>("4:59\n left");
    Widget("Hidden", {0, 0}, {10, 10}, &gift.gameObject())
        .AddComponent<platform::Text>("x")
        .SetEnabled(false);
    // The texts are joined with a space, and the line break and space inside "4:59\n left" shrink
    // to one. The disabled text is left out, as it is not seen on the button.
    EXPECT_EQ(gift.AccessibleName(), "GIFT 4:59 left");
    // A label replaces the texts altogether instead of being added to them.
    gift.label = "DAILY GIFT";
    EXPECT_EQ(gift.AccessibleName(), "DAILY GIFT");
}

}  // namespace
