#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BackAction.hpp"
#include "platform/core/Scene.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/RectTransform.hpp"

namespace {

// Buttons by name, each recording its clicks; Esc (Post) takes effect at the next frame.
class BackActionTest : public ::testing::Test {
protected:
    // `label` tells same-named buttons apart in the record.
    platform::GameObject& AddButton(const std::string& name, const std::string& label = "") {
        platform::GameObject& o = scene.CreateObject(name);
        o.AddComponent<platform::RectTransform>();
        const std::string entry = label.empty() ? name : label;
        o.AddComponent<platform::Button>().AddSceneHandler([this, entry] { clicks.push_back(entry); });
        return o;
    }
    bool PressEsc() {
        auto& back = app::BackAction::Of(scene);
        back.Post();
        scene.Tick(1.0f / 60.0f);
        return back.quitRequested();
    }
    platform::Scene scene;
    std::vector<std::string> clicks;
};

TEST_F(BackActionTest, ClosesTheNewestPopUpFirst) {
    AddButton("PlayButton");
    AddButton("ShopExitButton");
    AddButton("close", "older pop-up");
    AddButton("close", "newest pop-up");
    EXPECT_FALSE(PressEsc());
    EXPECT_EQ(clicks, (std::vector<std::string>{"newest pop-up"}));
}

TEST_F(BackActionTest, LeavesTheShopThenQuitsFromTheMenu) {
    AddButton("PlayButton");
    platform::GameObject& shopExit = AddButton("ShopExitButton");
    EXPECT_FALSE(PressEsc());
    EXPECT_EQ(clicks, (std::vector<std::string>{"ShopExitButton"}));
    shopExit.SetActive(false);  // the shop has closed
    EXPECT_TRUE(PressEsc()) << "from the menu, back quits";
    EXPECT_EQ(clicks.size(), 1u) << "quitting taps nothing";
}

TEST_F(BackActionTest, PausesARunAndResumesItFromThePausePanel) {
    AddButton("PlayButton").SetActive(false);  // a run: no menu, no pop-up, no shop
    platform::GameObject& pause = AddButton("PauseButton");
    EXPECT_FALSE(PressEsc());
    platform::GameObject& resume = AddButton("ResumeButton");  // the pause panel is up
    EXPECT_FALSE(PressEsc());
    EXPECT_EQ(clicks, (std::vector<std::string>{"PauseButton", "ResumeButton"}));
    resume.SetActive(false);
    pause.SetActive(false);  // between runs: neither is there
    EXPECT_FALSE(PressEsc());
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(BackActionTest, DoesNothingWhenNotPressed) {
    AddButton("PlayButton");
    AddButton("PauseButton");
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(app::BackAction::Of(scene).quitRequested()) << "nothing happens without Esc";
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
