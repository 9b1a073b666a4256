#include <gtest/gtest.h>

#include <vector>

#include "app/BackAction.hpp"
#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "player/PlayerController.hpp"
#include "ui/PauseMenu.hpp"

namespace {

using e2e::GameRun;
using game::GameState;

// What a frame of the run looks like: the clock, the player and everything in the street.
struct Moment {
    double time;
    float playerZ;
    glm::vec3 world;  // the positions of every object in the scene, summed
    // The count is part of the comparison, so a line logged while paused, or by the pause and
    // resume taps, would make the recordings differ.
    std::size_t logLines;
    // Floats are compared exactly, with no tolerance, so both walks must compute the same values
    // frame for frame.
    bool operator==(const Moment&) const = default;
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << "t " << m.time << " z " << m.playerZ << " world " << m.world.x << "," << m.world.y << ","
        << m.world.z << " log " << m.logLines;
}

glm::vec3 Sum(const platform::GameObject& object) {
    glm::vec3 sum = object.transform().position();
    for (const platform::GameObject* child : object.children()) sum += Sum(*child);
    return sum;
}

Moment Now(GameRun& run) {
    glm::vec3 world(0);
    for (const auto& object : run.session().scene().objects()) {
        // Sum already descends into children, so starting from objects with a parent as well would
        // count them more than once.
        if (!object->parent()) world += Sum(*object);
    }
    return {GameRun::Now(), game::PlayerController::_instance->transform().position().z, world,
            platform::Log::Captured().size()};
}

// Two seconds of level 3, where a car crashes across the street a moment after the start,
// paused for `pausedFrames` after `pauseAfter` frames.
std::vector<Moment> Walk(int pauseAfter, int pausedFrames, std::vector<Moment>* whilePaused = nullptr) {
    GameRun run;
    run.Start();
    run.RunPastStartUp();
    // The level is set between start-up and PLAY, so that StartLevel starts level 3.
    game::GameManager::_instance->data.level = 3;
    run.StartLevel();
    run.Hold();
    std::vector<Moment> walked;
    for (int frame = 0; frame < 120; ++frame) {
        // With pauseAfter 10, frames 0 to 9 are recorded before the pause. A value of -1 matches
        // no frame and gives the uninterrupted walk.
        if (frame == pauseAfter) {
            // Tapped between frames, as a test taps: the next frame is the first paused one.
            EXPECT_TRUE(run.Tap("PauseButton"));
            for (int i = 0; i < pausedFrames; ++i) {
                run.Step();
                // Paused frames go into the separate list, so both walks return 120 moments and
                // can be compared index by index.
                if (whilePaused) whilePaused->push_back(Now(run));
            }
            EXPECT_TRUE(GameRun::Visible("Slider_obj"));
            EXPECT_TRUE(run.Tap("ResumeButton"));
        }
        run.Step();
        walked.push_back(Now(run));
    }
    return walked;
}

TEST(Pause, TheRunStandsStillAndResumesToTheFrame) {
    const std::vector<Moment> straight = Walk(-1, 0);
    ASSERT_GT(straight.back().playerZ, straight.front().playerZ) << "the player walked";
    // Without this check the comparison could pass on a street where nothing but the player ever
    // happened.
    ASSERT_GT(straight.back().logLines, straight[10].logLines) << "and the street's routines ran";
    std::vector<Moment> frozen;
    const std::vector<Moment> paused = Walk(10, 45, &frozen);  // just before the crash
    EXPECT_EQ(paused, straight);
    ASSERT_EQ(frozen.size(), 45u);
    // Index 9 is the last frame walked before the pause, and the 45 paused frames must repeat it,
    // clock and log count included.
    for (const Moment& m : frozen) EXPECT_EQ(m, paused[9]) << "nothing moves while paused";
}

TEST(Pause, BackPausesARunAndResumesIt_OnlyARunPauses) {
    GameRun run;
    run.Start();
    run.RunPastStartUp();
    // Called directly, without a button, to show that the request itself is ignored in the menu.
    game::PauseMenu::_instance->Pause();
    run.Step();
    EXPECT_FALSE(run.session().scene().paused()) << "the menu does not pause";

    run.StartLevel();
    auto& back = app::BackAction::Of(run.session().scene());
    back.Post();
    run.Step();
    EXPECT_TRUE(run.session().scene().paused());
    EXPECT_FALSE(back.quitRequested());
    const double stoodAt = GameRun::Now();
    run.Step(10);
    EXPECT_EQ(GameRun::Now(), stoodAt);
    back.Post();
    // One frame answers Back and a second lets the clock be seen moving again.
    run.Step(2);
    EXPECT_FALSE(run.session().scene().paused());
    EXPECT_GT(GameRun::Now(), stoodAt);
    EXPECT_EQ(GameRun::gameState(), GameState::play);
}

TEST(Pause, AFingerOnThePauseButtonDoesNotWalkThePlayer) {
    GameRun run;
    run.Start();
    run.RunPastStartUp();
    run.StartLevel();
    run.Step(5);
    auto& pointer = platform::Pointer::Of(run.session().scene());
    const glm::vec2 button =
        run.session().scene().Find("PauseButton")->GetComponent<platform::RectTransform>()->rect().center();
    // The position is taken before the press, so a walk started by the finger would show. At 60
    // frames a second, 12 frames are 0.2 seconds, or 0.8 units at a walking speed of 4.
    const float z = game::PlayerController::_instance->transform().position().z;
    // The press is queued at the button's position, as a finger would land, because Tap goes by
    // name and could not show whether the pointer also makes the player walk.
    pointer.QueuePress(button);
    run.Step(12);  // a slow tap
    pointer.QueueRelease(button);
    run.Step();
    EXPECT_TRUE(run.session().scene().paused());
    EXPECT_EQ(game::PlayerController::_instance->transform().position().z, z);
}

// The settings open from the pause panel too, over it, and Back closes them before it resumes.
TEST(Pause, TheSettingsOpenOverThePausePanelAndBackClosesThemFirst) {
    GameRun run;
    run.Start();
    run.RunPastStartUp();
    run.StartLevel();
    ASSERT_TRUE(run.Tap("PauseButton"));
    run.Step();
    ASSERT_TRUE(run.Tap("SettingsButton"));
    run.Step();
    // The toggle serves as a probe: Tap succeeds when the button is active and uncovered, so the
    // same call failing after Back shows that the settings are gone.
    ASSERT_TRUE(run.Tap("MusicToggle")) << "the settings are on top, a finger reaches them";
    run.Step();
    auto& back = app::BackAction::Of(run.session().scene());
    back.Post();
    run.Step();
    EXPECT_FALSE(run.Tap("MusicToggle")) << "Back closed the settings";
    EXPECT_TRUE(run.session().scene().paused()) << "and left the run paused";
    // The second Back finds the pause panel on top and resumes the run.
    back.Post();
    run.Step(2);
    EXPECT_FALSE(run.session().scene().paused());
}

}  // namespace

namespace {

// Paused, then stepped frame by frame (the window's N) until the game leaves the run: the pause
// menu lets go there, and the game goes on to the menu or the second chance instead of standing
// frozen with no pause panel.
TEST(Pause, SteppingOutOfTheRunLeavesItUnpaused) {
    struct Case {
        const char* what;
        void (*arrange)(GameRun& run);
        GameState leftTo;
    };
    const Case cases[] = {
        {"the finish",
         [](GameRun& run) {
             const auto street = game::GameManager::_instance->Map->environment;
             const float finishZ = street->children().back()->transform().position().z;
             game::PlayerController::_instance->transform().SetPosition(glm::vec3(0, 1, finishZ - 1));
             run.Hold();
         },
         GameState::menu},
        {"a hit", [](GameRun& run) { run.PutEnemyAhead(); }, GameState::reviveMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run;
        run.Start();
        run.RunPastStartUp();
        run.StartLevel();
        c.arrange(run);
        ASSERT_TRUE(run.Tap("PauseButton"));
        run.Step();
        platform::Scene& scene = run.session().scene();
        ASSERT_TRUE(scene.paused());
        for (int step = 0; step < 1200 && GameRun::gameState() != c.leftTo; ++step)
            scene.StepPaused(1.0f / 60);
        ASSERT_EQ(GameRun::gameState(), c.leftTo);
        EXPECT_FALSE(scene.paused());
        EXPECT_FALSE(GameRun::Visible("Slider_obj"));
        const double before = GameRun::Now();
        run.Step(10);
        EXPECT_GT(GameRun::Now(), before) << "the game goes on";
    }
}

}  // namespace
