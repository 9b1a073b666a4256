/*
 * Plays short scripts in a scene stepped by 0.1 s frames and checks what game code gets from them:
 * the pointer's held state, button clicks, and calls to the Back and key handlers. Each test
 * builds its objects, starts a script with Play and then advances the world, since actions take
 * effect as frames reach their times. Clicks are collected in one list stamped with game time, so
 * a test can check both their order and their frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/input/ScriptPlayer.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::InputScript;
using platform::Pointer;
using platform::ScriptPlayer;

// Takes the value without looking at ok(), so the text passed in has to parse.
InputScript ScriptOf(const char* text) {
    auto result = InputScript::Parse(text, "test script");
    return std::move(result).value();
}

// Game code reading the pointer each frame, as the player controller does.
struct Walker : platform::Component {
    std::vector<double> heldAt;
    void OnUpdate() override {
        if (Pointer::Of(scene()).held()) heldAt.push_back(platform::Time::time());
    }
};

class ScriptPlayerTest : public testing::Test {
protected:
    // 0.1 s frames: times read directly as frame numbers.
    testing_support::TestWorld world{0.1f};
    // Created through world, so it must stay declared after it.
    Walker& walker = world.scene().CreateObject("player").AddComponent<Walker>();
    std::vector<std::string> clicks;

    platform::GameObject& Button(const std::string& name) {
        auto& object = world.scene().CreateObject(name);
        auto& button = object.AddComponent<platform::Button>();
        button.AddSceneHandler(
            [this, name] { clicks.push_back(name + "@" + std::to_string(platform::Time::time())); });
        return object;
    }
};

TEST_F(ScriptPlayerTest, HoldAndReleaseApplyOnTheFrameTheirTimeComes) {
    ScriptPlayer::Play(world.scene(), ScriptOf("0.2 hold\n0.5 release\n"));
    world.Run(1.0);
    // The frame at 0.5 is not counted, so the release has to be in effect before the walker
    // updates in that frame.
    ASSERT_EQ(walker.heldAt.size(), 3u);  // frames at 0.2, 0.3, 0.4
    EXPECT_NEAR(walker.heldAt.front(), 0.2, 1e-6);
    EXPECT_NEAR(walker.heldAt.back(), 0.4, 1e-6);
}

TEST_F(ScriptPlayerTest, ActionBetweenFramesAppliesOnTheNextFrame) {
    auto& player = ScriptPlayer::Play(world.scene(), ScriptOf("0 hold\n0.25 release\n"));
    world.Step();  // t = 0.1: the hold at 0 is due
    EXPECT_TRUE(Pointer::Of(world.scene()).held());
    world.Step(2);  // t = 0.3: the release at 0.25 is due
    EXPECT_FALSE(Pointer::Of(world.scene()).held());
    EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlayerTest, TapByNameClicksTheButtonAndUnknownNamesOnlyWarn) {
    Button("PlayButton");
    ScriptPlayer::Play(world.scene(),
                       ScriptOf("0.1 tap PlayButton\n0.3 tap NoSuchButton\n0.3 tap PlayButton\n"));
    // Taken before the run, so that the check below counts the new warnings and ignores earlier
    // ones.
    const std::size_t warnings = platform::Log::Count(platform::LogLevel::Warning);
    world.Run(0.5);
    ASSERT_EQ(clicks.size(), 2u);
    // Fourteen characters are the ten of the name, the @ and the time to one decimal; further
    // digits are cut off.
    EXPECT_EQ(clicks[0].substr(0, 14), "PlayButton@0.1");
    EXPECT_EQ(clicks[1].substr(0, 14), "PlayButton@0.3");
    EXPECT_EQ(platform::Log::Count(platform::LogLevel::Warning), warnings + 1);
    EXPECT_TRUE(world.Logged("tap NoSuchButton: no active button has that name; nothing tapped"));
}

TEST_F(ScriptPlayerTest, QuitRaisesTheFlagAndStopsLaterActions) {
    Button("PlayButton");
    // The tap shares the quit's time but stands after it, so it must be dropped along with the
    // later hold. The script then counts as finished although two of its actions never ran.
    auto& player = ScriptPlayer::Play(world.scene(), ScriptOf("0.2 quit\n0.2 tap PlayButton\n0.3 hold\n"));
    world.Step();
    EXPECT_FALSE(player.quitRequested());
    world.Step();
    EXPECT_TRUE(player.quitRequested());
    EXPECT_TRUE(player.finished());
    world.Step(3);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(Pointer::Of(world.scene()).held());
}

TEST_F(ScriptPlayerTest, ScriptHoldDoesNotTapTheButtonUnderThePointer) {
    // The whole canvas, so it lies under the pointer wherever that rests.
    Button("PlayButton")
        .AddComponent<platform::RectTransform>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0),
                                               glm::vec2(1080, 1920));
    // Press and release over the button have the shape of a real tap, yet a scripted hold must
    // reach readers of the pointer without clicking anything.
    ScriptPlayer::Play(world.scene(), ScriptOf("0.1 hold\n0.2 release\n"));
    world.Run(0.5);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScriptPlayerTest, BackGoesToTheHandlerAndQuitsWhenItClosedTheGame) {
    Button("PlayButton");
    auto& player =
        ScriptPlayer::Play(world.scene(), ScriptOf("0.1 back\n0.3 back\n0.3 tap PlayButton\n0.4 hold\n"));
    std::vector<double> backs;
    // The handler's result tells the player whether Back closed the game: false at the first call,
    // when the list holds one entry, and true at the second. It captures a local list by
    // reference, so the list must outlive the frames run below.
    player.SetBackHandler([&backs] {
        backs.push_back(platform::Time::time());
        return backs.size() == 2;  // the second Back closes the game
    });
    world.Step(2);
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_NEAR(backs[0], 0.1, 1e-6);
    EXPECT_FALSE(player.quitRequested());
    world.Run(0.5);
    EXPECT_EQ(backs.size(), 2u);
    EXPECT_TRUE(player.quitRequested()) << "closing the game ends the script as quit does";
    // The tap is due at 0.3 like the second Back, but follows it in the script, so it is dropped;
    // so is the hold at 0.4.
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(Pointer::Of(world.scene()).held());
}

TEST_F(ScriptPlayerTest, BackWithNothingToAnswerItOnlyWarns) {
    auto& player = ScriptPlayer::Play(world.scene(), ScriptOf("0.1 back\n"));
    world.Run(0.3);
    EXPECT_TRUE(world.Logged("back: nothing answers Back here; nothing done"));
    EXPECT_FALSE(player.quitRequested());
}

TEST_F(ScriptPlayerTest, KeysGoToTheHandlerOnTheirFrameOrOnlyWarn) {
    auto& player =
        ScriptPlayer::Play(world.scene(), ScriptOf("0.1 key tab\n0.3 key shift+tab\n0.3 key enter\n"));
    std::vector<platform::MenuInput> keys;
    player.SetKeyHandler([&keys](platform::MenuInput key) { keys.push_back(key); });
    world.Step(2);
    EXPECT_EQ(keys, (std::vector<platform::MenuInput>{platform::MenuInput::next}));
    world.Run(0.5);
    // The two keys due at 0.3 arrive in script order: shift+tab as previous, then enter as press.
    EXPECT_EQ(keys,
              (std::vector<platform::MenuInput>{platform::MenuInput::next, platform::MenuInput::previous,
                                                platform::MenuInput::press}));
    // A new Play in the same scene does not take over the key handler set above, so this key finds
    // nobody to answer it.
    auto& unanswered = ScriptPlayer::Play(world.scene(), ScriptOf("0 key up\n"));
    (void)unanswered;
    world.Step();
    EXPECT_TRUE(world.Logged("key: nothing answers keys here; nothing done"));
}

TEST_F(ScriptPlayerTest, AScriptRunsOnThroughAPauseSoItCanResume) {
    // This handler joins the recording one that Button() has already added, so a single tap is
    // both logged and pauses the scene.
    Button("PauseButton").GetComponent<platform::Button>()->AddSceneHandler([this] {
        world.scene().SetPaused(true);
    });
    Button("ResumeButton").GetComponent<platform::Button>()->AddSceneHandler([this] {
        world.scene().SetPaused(false);
    });
    ScriptPlayer::Play(world.scene(),
                       ScriptOf("0.2 tap PauseButton\n0.6 tap ResumeButton\n0.8 tap PauseButton\n"));
    world.Step(10);  // one second of frames, 0.4 s of it paused
    // Taps land on the script's own clock; game time stood still in between.
    EXPECT_EQ(clicks, (std::vector<std::string>{"PauseButton@0.200000", "ResumeButton@0.200000",
                                                "PauseButton@0.400000"}));
}

}  // namespace
