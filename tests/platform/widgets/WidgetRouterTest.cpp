/*
 * Checks how taps find their button, by point and by name. A point goes to the topmost widget that
 * takes taps, which may be a blocking image that swallows it, and a press clicks only if the
 * pointer is released over the same button that is still pressed. A tap by name looks up the
 * newest active button of that name and then asks whether a finger could reach it; if not, it
 * warns and clicks nothing. Handlers record clicks, so tests can tell a returned true from a click
 * that really happened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Text.hpp"
#include "platform/widgets/WidgetRouter.hpp"
#include "platform/widgets/WidgetTree.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Button;
using platform::GameObject;
using platform::RectTransform;
using platform::WidgetRouter;

// Widgets laid out from the canvas' bottom-left corner, so the numbers read directly.
class WidgetRouterTest : public testing::Test {
protected:
    testing_support::TestWorld world;
    WidgetRouter& router = WidgetRouter::Of(world.scene());
    std::vector<std::string> clicks;

    GameObject& Widget(const std::string& name, glm::vec2 min, glm::vec2 size, GameObject* parent = nullptr) {
        auto& object = world.scene().CreateObject(name, parent);
        // Positions are given in canvas units, but an offset counts from the parent's corner, so
        // that corner is subtracted: a child wanted at x = 900 in a parent at x = 100 gets an
        // offset of 800. A parent passed here must have a RectTransform, as the result is used
        // without a check.
        glm::vec2 origin = parent ? parent->GetComponent<RectTransform>()->rect().min : glm::vec2(0);
        object.AddComponent<RectTransform>(glm::vec2(0), glm::vec2(0), min - origin, size);
        return object;
    }
    Button& AddButton(const std::string& name, glm::vec2 min, glm::vec2 size, GameObject* parent = nullptr) {
        return AddButtonTo(Widget(name, min, size, parent));
    }
    Button& AddButtonTo(GameObject& object) {
        auto& button = object.AddComponent<Button>();
        // The serial number tells buttons of the same name apart, which the tests of tapping by
        // name need. The label is copied into the handler.
        const std::string label = object.name() + "#" + std::to_string(button.serial());
        button.AddSceneHandler([this, label] { clicks.push_back(label); });
        return button;
    }
    std::string Label(const Button& b) const {
        return b.gameObject().name() + "#" + std::to_string(b.serial());
    }
};

TEST_F(WidgetRouterTest, TapGoesToTheButtonUnderThePoint) {
    Button& left = AddButton("left", {0, 0}, {100, 100});
    AddButton("right", {100, 0}, {100, 100});
    // HitTest only looks, and nothing is clicked. That is why the two taps below, one of them on
    // empty canvas, leave a single click.
    EXPECT_EQ(router.HitTest({50, 50}), &left);
    EXPECT_TRUE(router.TapAt({150, 50}));
    EXPECT_FALSE(router.TapAt({250, 50}));  // nothing there
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].substr(0, 5), "right");
}

TEST_F(WidgetRouterTest, TopmostIsLastInDrawOrder) {
    // Draw order: a top-level object, then its children in order; later top-level objects after.
    GameObject& panel = Widget("panel", {0, 0}, {400, 400});
    // The panel is itself a button, so the tests below show a parent giving way to its children
    // and still taking the points they leave free.
    Button& panelButton = AddButtonTo(panel);
    Button& firstChild = AddButton("first", {0, 0}, {200, 200}, &panel);
    Button& secondChild = AddButton("second", {100, 100}, {200, 200}, &panel);
    EXPECT_EQ(router.HitTest({50, 50}), &firstChild);     // child over parent
    EXPECT_EQ(router.HitTest({150, 150}), &secondChild);  // later sibling over earlier
    EXPECT_EQ(router.HitTest({350, 350}), &panelButton);
    Button& overlay = AddButton("overlay", {0, 0}, {1080, 1920});  // a later top-level object
    EXPECT_EQ(router.HitTest({150, 150}), &overlay);
    // Top-level objects keep their creation order: one made earlier stays beneath the overlay.
    firstChild.gameObject().SetParent(nullptr);
    EXPECT_EQ(router.HitTest({50, 50}), &overlay);
    // As a child of the overlay the button is drawn after it. The same point that belonged to the
    // overlay a moment ago now reaches the button, with no position changed by hand.
    secondChild.gameObject().SetParent(&overlay.gameObject());
    EXPECT_EQ(router.HitTest({150, 150}), &secondChild);
}

TEST_F(WidgetRouterTest, InactiveButtonsAreSkippedAndTheOneBeneathGetsTheTap) {
    Button& beneath = AddButton("beneath", {0, 0}, {100, 100});
    GameObject& panel = Widget("panel", {0, 0}, {100, 100});
    Button& onTop = AddButton("onTop", {0, 0}, {100, 100}, &panel);
    EXPECT_EQ(router.HitTest({50, 50}), &onTop);
    panel.SetActive(false);  // inactive in hierarchy through its parent
    EXPECT_EQ(router.HitTest({50, 50}), &beneath);
    panel.SetActive(true);
    // The second way out of play: the object stays active and only the Button component is
    // disabled. The tap must pass on just as it did when the panel above it was inactive.
    onTop.SetEnabled(false);
    EXPECT_EQ(router.HitTest({50, 50}), &beneath);
}

TEST_F(WidgetRouterTest, BlockingImageSwallowsTapsForButtonsBeneath) {
    AddButton("menu", {0, 0}, {100, 100});
    GameObject& overlay = Widget("overlay", {0, 0}, {1080, 1920});
    // The last argument is blocksTaps. The image stops taps for what is drawn before it, while
    // skip, a child of the overlay and so drawn after it, stays within reach.
    auto& image = overlay.AddComponent<platform::Image>(glm::vec4(0, 0, 0, 1), true);
    Button& skip = AddButton("skip", {900, 1800}, {100, 100}, &overlay);
    EXPECT_EQ(router.HitTest({50, 50}), nullptr);
    EXPECT_EQ(router.HitTest({950, 1850}), &skip);
    // Clearing the field is enough to let taps through at once, with the image still in place.
    image.blocksTaps = false;
    EXPECT_NE(router.HitTest({50, 50}), nullptr);
    // A label over a button does not block it.
    GameObject& label = Widget("label", {0, 0}, {100, 100});
    label.AddComponent<platform::Text>("Play");
    EXPECT_NE(router.HitTest({50, 50}), nullptr);
}

TEST_F(WidgetRouterTest, PressShowsPressedAndReleaseElsewhereClicksNothing) {
    Button& play = AddButton("play", {0, 0}, {100, 100});
    router.PointerDown({50, 50});
    EXPECT_TRUE(play.pressed());
    // PointerUp returns whether a button was clicked. Releasing off the button ends the press
    // without a click, so a finger can slide away to cancel.
    EXPECT_FALSE(router.PointerUp({500, 500}));
    EXPECT_FALSE(play.pressed());
    router.PointerDown({50, 50});
    // The release need not be at the point of the press, only over the same button.
    EXPECT_TRUE(router.PointerUp({60, 40}));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(WidgetRouterTest, ButtonHiddenWhilePressedIsNotClicked) {
    Button& play = AddButton("play", {0, 0}, {100, 100});
    router.PointerDown({50, 50});
    // Hiding the button ends its press for good. It is shown again before the release, so the
    // final check proves that the press was forgotten and not merely that a hidden button cannot
    // be hit.
    play.gameObject().SetActive(false);
    EXPECT_FALSE(play.pressed());
    play.gameObject().SetActive(true);
    EXPECT_FALSE(router.PointerUp({50, 50}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WidgetRouterTest, TapByNameTakesTheNewestActiveButton) {
    GameObject& popups = world.scene().CreateObject("PopUp_parent");
    // Three buttons share a name and have no rectangles, so only age and activity can decide
    // between them.
    Button& first = AddButtonTo(world.scene().CreateObject("close", &popups));
    Button& second = AddButtonTo(world.scene().CreateObject("close", &popups));
    Button& third = AddButtonTo(world.scene().CreateObject("close", &popups));
    // Buttons need no rectangle to be tapped by name.
    EXPECT_EQ(router.FindActiveByName("close"), &third);
    third.gameObject().SetActive(false);
    EXPECT_EQ(router.FindActiveByName("close"), &second);
    EXPECT_TRUE(router.TapByName("close"));
    EXPECT_EQ(clicks, (std::vector<std::string>{Label(second)}));
    // Newest by creation, not by position among the children.
    second.gameObject().SetParent(nullptr);
    second.gameObject().SetParent(&popups);
    world.scene().Destroy(second.gameObject());
    world.Step();
    // The third is still inactive and the second has been destroyed, which leaves the first as the
    // only one to find.
    EXPECT_EQ(router.FindActiveByName("close"), &first);
}

TEST_F(WidgetRouterTest, TapByNameWithNoActiveButtonOnlyWarns) {
    Button& hidden = AddButton("PlayButton", {0, 0}, {100, 100});
    hidden.gameObject().SetActive(false);
    world.scene().CreateObject("ShopButton");  // an object of that name without a button
    // Counts are compared with their values from before the taps, because the log may already hold
    // entries.
    const std::size_t warnings = platform::Log::Count(platform::LogLevel::Warning);
    const std::size_t before = platform::Log::Captured().size();
    EXPECT_FALSE(router.TapByName("PlayButton"));
    // Two different reasons, an inactive button and an object with no button, end the same way:
    // one warning each and no click.
    EXPECT_FALSE(router.TapByName("ShopButton"));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(platform::Log::Count(platform::LogLevel::Warning), warnings + 2);
    ASSERT_EQ(platform::Log::Captured().size(), before + 2);
    EXPECT_EQ(platform::Log::Captured()[before].text,
              "tap PlayButton: no active button has that name; nothing tapped");
}

// One small screen per case, laid out from the canvas' bottom-left corner, with the button
// "target" somewhere in it.
class Screen {
public:
    testing_support::TestWorld world;
    // Taken from the world above, so world must be declared first. Each case builds its own Screen
    // and starts with an empty scene and no clicks.
    WidgetRouter& router = WidgetRouter::Of(world.scene());
    int clicks = 0;

    GameObject& Panel(const char* name, glm::vec2 min, glm::vec2 size, GameObject* parent = nullptr,
                      bool blocks = true) {
        auto& object = world.scene().CreateObject(name, parent);
        // Turns a canvas position into an offset from the parent's corner; a parent passed in must
        // have a RectTransform.
        const glm::vec2 origin = parent ? parent->GetComponent<RectTransform>()->rect().min : glm::vec2(0);
        object.AddComponent<RectTransform>(glm::vec2(0), glm::vec2(0), min - origin, size);
        object.AddComponent<platform::Image>(glm::vec4(0, 0, 0, 1), blocks);
        return object;
    }
    void Target(glm::vec2 min, GameObject* parent = nullptr) {
        // The target's own image does not block, so in these cases it is the button that takes the
        // tap. The size is 200 by 100 throughout: a target at (100, 100) reaches to (300, 200).
        Panel("target", min, {200, 100}, parent, false).AddComponent<Button>().AddSceneHandler([this] {
            ++clicks;
        });
    }
};

// A tap by name reaches a button only where a finger could, and a finger agrees with it.
TEST(WidgetRouterReach, TapByNameReachesOnlyWhatAFingerCould) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> build;
        glm::vec2 finger;  // where a finger would press
        bool reached;
    };
    const glm::vec2 full{1080, 1920};
    // Each row states one arrangement and whether the button can be reached. What is made later is
    // drawn on top unless it is a child of something earlier, so the order of the calls in a build
    // function is part of the case.
    const Case cases[] = {
        {"nothing_over_it",
         [](Screen& s) {
             s.Target({100, 100});
         },
         {150, 150},
         true},
        {"under_a_full_screen_panel",
         [&](Screen& s) {
             s.Target({100, 100});
             s.Panel("Loading", {0, 0}, full);
         },
         {150, 150},
         false},
        {"panel_drawn_beneath",
         [&](Screen& s) {
             // Made before the target and so drawn beneath it: a blocking panel stops only what
             // lies under it.
             s.Panel("Backdrop", {0, 0}, full);
             s.Target({100, 100});
         },
         {150, 150},
         true},
        {"inside_the_blocking_panel",
         [&](Screen& s) {
             s.Target({100, 100}, &s.Panel("Dialog", {0, 0}, full));
         },
         {150, 150},
         true},
        {"partly_covered",
         [&](Screen& s) {
             s.Target({100, 100});
             // Covers the target up to x = 200 and leaves 200 to 300 free. The finger is at 250
             // for that reason; the tap by name has to find the free part by itself.
             s.Panel("PopUp", {0, 0}, {200, 1920});
         },
         {250, 150},
         true},
        {"covered_by_a_nested_panel",
         [&](Screen& s) {
             s.Target({100, 100});
             // The outer panel does not block and the inner one does. It spans (50, 50)-(550, 550)
             // and covers the whole target, so blocking has to be looked for among children too.
             s.Panel("Inner", {50, 50}, {500, 500}, &s.Panel("Outer", {0, 0}, full, nullptr, false));
         },
         {150, 150},
         false},
        {"image_that_does_not_block",
         [&](Screen& s) {
             s.Target({100, 100});
             s.Panel("Tint", {0, 0}, full, nullptr, false);
         },
         {150, 150},
         true},
        {"hidden_panel",
         [&](Screen& s) {
             s.Target({100, 100});
             s.Panel("Loading", {0, 0}, full).SetActive(false);
         },
         {150, 150},
         true},
        {"disabled_panel_image",
         [&](Screen& s) {
             s.Target({100, 100});
             // The panel stays active and only its image is disabled, which must be enough to stop
             // it from blocking.
             s.Panel("Loading", {0, 0}, full).GetComponent<platform::Image>()->SetEnabled(false);
         },
         {150, 150},
         true},
        {"what_is_on_screen_is_covered",
         [&](Screen& s) {
             // The target runs from -100 to 100, so only 0 to 100 is on the canvas, and the panel
             // covers that up to 150. The free part off the canvas does not count, since no finger
             // can get there.
             s.Target({-100, 100});
             s.Panel("Edge", {0, 0}, {150, 400});
         },
         {50, 150},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        c.build(s);
        const std::size_t warnings = platform::Log::Count(platform::LogLevel::Warning);
        EXPECT_EQ(s.router.TapByName("target"), c.reached);
        // Checked before TapAt below, which clicks a second time in the cases where the button can
        // be reached.
        EXPECT_EQ(s.clicks, c.reached ? 1 : 0);
        // A refused tap gives exactly one warning and a successful one gives none.
        EXPECT_EQ(platform::Log::Count(platform::LogLevel::Warning), warnings + (c.reached ? 0 : 1));
        EXPECT_EQ(s.router.TapAt(c.finger), c.reached) << "a finger agrees";
        // The third way of asking. Tap by name, tap by point and the list of reachable buttons
        // must give the same answer, or a scripted run could press what a player cannot.
        bool listed = false;
        for (const auto& entry : s.router.ReachableButtons())
            listed |= entry.button->gameObject().name() == "target";
        EXPECT_EQ(listed, c.reached) << "and so does the list of buttons a finger can press";
    }
}

TEST_F(WidgetRouterTest, ABlockedTapSaysWhatCoversTheButton) {
    AddButton("PlayButton", {100, 100}, {200, 100});
    // The panel covers the canvas and blocks, and the warning names it, so a script's author can
    // see what to close first. This differs from the message for a name that no active button has.
    Widget("Loading", {0, 0}, {1080, 1920}).AddComponent<platform::Image>(glm::vec4(1), true);
    EXPECT_FALSE(router.TapByName("PlayButton"));
    EXPECT_TRUE(
        world.Logged("tap PlayButton: the button is under Loading, which blocks taps; nothing tapped"));
    // A name from a script is echoed escaped.
    EXPECT_FALSE(router.TapByName("Play\nButton"));
    // The line break is written as a backslash and an n, so a name cannot split its log entry into
    // two lines.
    EXPECT_TRUE(world.Logged("tap Play\\nButton: no active button has that name; nothing tapped"));
}

TEST_F(WidgetRouterTest, DrawOrderListsOnlyActiveWidgets) {
    GameObject& panel = Widget("panel", {0, 0}, {10, 10});
    Widget("inside", {0, 0}, {10, 10}, &panel);
    GameObject& hidden = Widget("hidden", {0, 0}, {10, 10});
    // Active itself but under an inactive parent, so it must be missing from the list just like
    // its parent. The object "notAWidget" is active and missing for another reason: it has no
    // RectTransform.
    Widget("underHidden", {0, 0}, {10, 10}, &hidden);
    world.scene().CreateObject("notAWidget");
    hidden.SetActive(false);
    platform::WidgetTree tree;
    std::vector<std::string> names;
    for (auto* rect : tree.Collect(world.scene())) names.push_back(rect->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"panel", "inside"}));
}

}  // namespace
