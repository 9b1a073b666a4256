/*
 * Drives a scene's pointer with presses and holds and checks what game code and widgets see of
 * them. The Queue calls wait for the input phase of the next Step, while Press, Release, Hold and
 * Lift act at once. A press comes from a finger or the mouse and may be taken by a widget; a hold,
 * such as the space bar, has no position and goes past the widgets. Both feed held().
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Pointer.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/WidgetFocus.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Pointer;

// What game code sees: the pointer as read in OnUpdate, each frame.
struct HeldLog : platform::Component {
    // One entry per stepped frame, so a test can compare the whole history.
    std::vector<bool> held;
    void OnUpdate() override { held.push_back(Pointer::Of(scene()).held()); }
};

class PointerTest : public testing::Test {
protected:
    testing_support::TestWorld world;
    Pointer& pointer = Pointer::Of(world.scene());
    HeldLog& log = world.scene().CreateObject("reader").AddComponent<HeldLog>();
    int clicks = 0;

    // Sits on the canvas centre, 200 wide and 100 high, so (540, 960) hits it while (10, 10) and
    // (5, 5) miss.
    platform::Button& PlayButton() {
        auto& object = world.scene().CreateObject("PlayButton");
        object.AddComponent<platform::RectTransform>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0),
                                                     glm::vec2(200, 100));
        auto& button = object.AddComponent<platform::Button>();
        button.AddSceneHandler([this] { ++clicks; });
        return button;
    }
};

TEST_F(PointerTest, QueuedEventsApplyAtTheNextInputPhase) {
    world.Step();
    pointer.QueuePress({100, 100});
    EXPECT_FALSE(pointer.held());  // not before the frame
    world.Step();
    pointer.QueueRelease({100, 100});
    world.Step(2);
    // Nothing in the first frame, the press in the second, and the release in the third.
    EXPECT_EQ(log.held, (std::vector<bool>{false, true, false, false}));
}

TEST_F(PointerTest, HeldWhileEitherThePointOrTheHoldIsDown) {
    pointer.QueueHold();         // space bar down
    pointer.QueuePress({1, 1});  // and the mouse
    world.Step();
    pointer.QueueRelease({1, 1});
    world.Step();
    EXPECT_TRUE(pointer.held());
    // Letting go of one while the other is still down is not a release; that comes with the last
    // of the two.
    EXPECT_FALSE(pointer.releasedThisFrame());
    pointer.QueueLift();
    world.Step();
    EXPECT_FALSE(pointer.held());
    EXPECT_TRUE(pointer.releasedThisFrame());
}

TEST_F(PointerTest, PressAndReleaseWithinOneFrameStillShows) {
    pointer.QueuePress({10, 20});
    pointer.QueueRelease({12, 22});
    world.Step();
    EXPECT_FALSE(pointer.held());
    EXPECT_TRUE(pointer.pressedThisFrame());
    EXPECT_TRUE(pointer.releasedThisFrame());
    // The tap lies where the finger was lifted, not where it went down, and lasts one frame.
    ASSERT_EQ(pointer.taps().size(), 1u);
    EXPECT_EQ(pointer.taps()[0], glm::vec2(12, 22));
    EXPECT_EQ(pointer.position(), glm::vec2(12, 22));
    world.Step();
    EXPECT_TRUE(pointer.taps().empty());
    EXPECT_FALSE(pointer.pressedThisFrame());
}

TEST_F(PointerTest, TapOnAButtonClicksItInTheInputPhase) {
    auto& button = PlayButton();
    pointer.QueuePress({540, 960});
    world.Step();
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(clicks, 0);
    pointer.QueueRelease({540, 960});
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.pressed());
}

TEST_F(PointerTest, AFingerOnAButtonHoldsNothingElseButAHoldStillCounts) {
    PlayButton();
    pointer.QueuePress({540, 960});  // on the button: the street must not see a hold
    world.Step();
    pointer.QueueHold();  // the space bar meanwhile does hold
    world.Step();
    pointer.QueueLift();
    // These two and the lift apply in one frame in the order queued: the release on the button
    // clicks it, then the new press starts a hold of its own.
    pointer.QueueRelease({540, 960});
    pointer.QueuePress({10, 10});  // beside it: a hold
    world.Step();
    EXPECT_EQ(log.held, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AFingerOnAMessageHoldsNothingEither) {
    auto& card = world.scene().CreateObject("PopUp");
    card.AddComponent<platform::RectTransform>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0),
                                               glm::vec2(860, 520));
    card.AddComponent<platform::Image>(glm::vec4(1), true);
    pointer.QueuePress({540, 960});
    world.Step();
    EXPECT_FALSE(pointer.held()) << "the message takes the finger, not the street";
    // Who gets the finger is settled when it goes down, so hiding the card does not turn the same
    // press into a hold.
    card.SetActive(false);
    world.Step();
    EXPECT_FALSE(pointer.held()) << "until it is lifted";
    pointer.QueueRelease({540, 960});
    pointer.QueuePress({540, 960});
    world.Step();
    EXPECT_TRUE(pointer.held());
}

TEST_F(PointerTest, HoldAndLiftNeverTouchWidgets) {
    auto& button = PlayButton();  // right under the pointer's resting position, the canvas centre
    pointer.Hold();
    EXPECT_FALSE(button.pressed());
    pointer.Lift();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(pointer.taps().empty());
}

TEST_F(PointerTest, RepeatedPressOnlyMovesAndStrayReleaseDoesNothing) {
    // Nothing was down, so this makes neither a release nor a tap.
    pointer.Release({5, 5});
    EXPECT_FALSE(pointer.releasedThisFrame());
    EXPECT_TRUE(pointer.taps().empty());
    pointer.Press({1, 1});
    // Pressing again while down starts no second press, so the single Release below ends it with
    // one tap.
    pointer.Press({2, 2});
    EXPECT_EQ(pointer.position(), glm::vec2(2, 2));
    pointer.Release({3, 3});
    EXPECT_EQ(pointer.taps().size(), 1u);
}

}  // namespace

namespace {

// Keys lit the focus ring; a finger or the mouse puts it out, a hold (the space bar) does not.
TEST_F(PointerTest, AFingerPutsTheFocusRingOutAndTheSpaceBarDoesNot) {
    PlayButton();
    auto& focus = platform::WidgetFocus::Of(world.scene());
    focus.Step(platform::WidgetFocus::Move::next);
    ASSERT_TRUE(focus.shown());
    pointer.Hold();
    pointer.Lift();
    EXPECT_TRUE(focus.shown());
    // Beside the button, so the ring goes out without a click: touching anywhere is enough.
    pointer.Press({5, 5});
    pointer.Release({5, 5});
    EXPECT_FALSE(focus.shown());
    EXPECT_EQ(clicks, 0);
}

}  // namespace
