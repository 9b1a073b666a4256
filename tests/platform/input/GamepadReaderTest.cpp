/*
 * Feeds made-up pad states to a reader at 60 samples a second and checks which menu inputs come
 * out. The reader compares a sample with what it saw before, so the order of the Sample calls in a
 * test matters, and most tests begin with a neutral pad as the baseline.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/GamepadReader.hpp"

namespace {

using platform::GamepadReader;
using platform::GamepadState;
using platform::MenuInput;
using Inputs = std::vector<MenuInput>;

// Samples a pad as a window does, once a frame at 60 frames a second.
class GamepadReaderTest : public testing::Test {
protected:
    // Moves now forward for good, so later calls carry on in time; 0.2 s makes 12 samples. The
    // 1e-9 keeps rounding in the sum from adding one sample too many.
    Inputs Sample(const GamepadState& pad, double seconds = 1.0 / 60.0) {
        Inputs out;
        for (double end = now + seconds - 1e-9; now < end; now += 1.0 / 60.0) reader.Sample(pad, now, out);
        return out;
    }
    GamepadState Stick(float x, float y) {
        GamepadState pad;
        pad.stick = {x, y};
        return pad;
    }

    GamepadReader reader;
    double now = 0;
};

TEST_F(GamepadReaderTest, ButtonsCountAsTheyGoDownAndAAsItComesUpToo) {
    GamepadState pad;
    pad.a = true;
    EXPECT_TRUE(Sample(pad).empty()) << "held before the game looked: not pressed for it";
    pad.a = false;
    EXPECT_EQ(Sample(pad), (Inputs{MenuInput::primaryUp}));
    struct Case {
        bool GamepadState::*button;
        Inputs down;
    };
    const Case cases[] = {{&GamepadState::a, {MenuInput::primaryDown}},
                          {&GamepadState::b, {MenuInput::back}},
                          {&GamepadState::start, {MenuInput::pause}},
                          {&GamepadState::up, {MenuInput::up}},
                          {&GamepadState::right, {MenuInput::right}}};
    for (const Case& c : cases) {
        GamepadState pressed;
        pressed.*c.button = true;
        EXPECT_EQ(Sample(pressed), c.down);
        EXPECT_TRUE(Sample(pressed, 0.2).empty()) << "held is not pressed again";
        // Lets go before the next case, or its button would not be a fresh press. After a this
        // also returns primaryUp, which is ignored.
        Sample(GamepadState{});
    }
}

TEST_F(GamepadReaderTest, TheStickIsADirectionPastHalfWayUntilItIsNearlyBack) {
    Sample(GamepadState{});
    EXPECT_TRUE(Sample(Stick(0.45f, 0)).empty());
    EXPECT_EQ(Sample(Stick(0.6f, 0.1f)), (Inputs{MenuInput::right}));
    EXPECT_TRUE(Sample(Stick(0.4f, 0)).empty()) << "a wobble at half way is one move";
    // Silent because 0.4 did not let go of the direction; only the 0.2 below does.
    EXPECT_TRUE(Sample(Stick(0.6f, 0)).empty());
    Sample(Stick(0.2f, 0));
    EXPECT_EQ(Sample(Stick(0, -0.9f)), (Inputs{MenuInput::up})) << "y down, as both APIs report it";
    EXPECT_EQ(Sample(Stick(-0.3f, 0.8f)), (Inputs{MenuInput::down}));
}

TEST_F(GamepadReaderTest, ADirectionHeldRepeats) {
    Sample(GamepadState{});
    GamepadState down;
    down.down = true;
    // Pressed, then again after the delay, then every repeat step.
    const Inputs held = Sample(down, GamepadReader::kRepeatDelay + 2 * GamepadReader::kRepeatEvery + 0.08);
    // One press, one repeat after the delay and two more steps make 4. The extra 0.08 s absorbs
    // samples that fall just after a repeat is due.
    EXPECT_EQ(held, Inputs(4, MenuInput::down));
}

TEST_F(GamepadReaderTest, SeveralPadsReadAsOne) {
    GamepadState first, second;
    second.b = true;
    second.stick = {0, 0.7f};
    first.stick = {0.2f, 0};
    // Buttons are combined, but the stick is taken whole from one pad: length 0.7 beats 0.2, and
    // the two are not added.
    first.Merge(second);
    EXPECT_TRUE(first.b);
    EXPECT_EQ(first.stick, glm::vec2(0, 0.7f)) << "the stick pushed furthest";
}

}  // namespace
