/*
 * Checks which button the back key taps, or whether it asks to quit, for different stacks of
 * buttons and panels. Each test builds a bare Scene, posts a back press and ticks one frame, then
 * compares the recorded taps and quitRequested(). The table test creates a new scene per case,
 * while the fixture tests keep one scene and hide buttons between presses. A press has to be
 * posted before the tick that is meant to handle it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BackAction.hpp"
#include "platform/core/Scene.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"

namespace {

// Buttons by name, each recording its clicks; Esc (Post) takes effect at the next frame.
class BackActionTest : public ::testing::Test {
protected:
    // `label` tells same-named buttons apart in the record.
    platform::GameObject& AddButton(const std::string& name, const std::string& label = "") {
        platform::GameObject& o = scene.CreateObject(name);
        o.AddComponent<platform::RectTransform>();
        // The name is copied into the handler, which outlives this call.
        const std::string entry = label.empty() ? name : label;
        o.AddComponent<platform::Button>().AddSceneHandler([this, entry] { clicks.push_back(entry); });
        return o;
    }
    // Returns whether a quit has been requested, so false covers both a tapped button and a press
    // that did nothing; clicks tells the two apart.
    bool PressEsc() {
        auto& back = app::BackAction::Of(scene);
        back.Post();
        scene.Tick(1.0f / 60.0f);
        return back.quitRequested();
    }
    platform::Scene scene;
    std::vector<std::string> clicks;
};

// Back answers the topmost layer only. A screen is listed bottom to top: button names, and
// "[Name]" for a full-screen panel that blocks taps.
TEST(BackActionLayers, AnswersTheTopmostLayerOnly) {
    struct Case {
        const char* name;
        std::vector<std::string> screen;
        std::string effect;  // the button tapped ("name#index"), "quit", or nothing
    };
    // The index is the entry's place in the list, counted from 0. In the first case both pop-ups
    // are called close, and close#3 proves that the later one was tapped rather than close#2.
    const Case cases[] = {
        {"the_newest_pop_up_closes_first", {"PlayButton", "ShopExitButton", "close", "close"}, "close#3"},
        {"a_pop_up_over_the_reward_dialog_closes_first",
         {"PlayButton", "[Reward]", "CollectCoins", "close"},
         "close#3"},
        {"the_reward_dialog_collects",
         {"PlayButton", "[Reward]", "CollectCoins", "double_coins"},
         "CollectCoins#2"},
        {"the_shop_exits", {"ShopExitButton", "NextButton"}, "ShopExitButton#0"},
        {"the_menu_closes_the_game", {"PlayButton", "ShopButton", "GiftButton"}, "quit"},
        {"nothing_under_the_loading_panel",
         {"PlayButton", "[Reward]", "CollectCoins", "close", "[Loading]"},
         ""},
        {"nothing_under_an_advert", {"ShopExitButton", "close", "[AdOverlay]", "AdSkipButton"}, ""},
        {"nothing_during_a_run", {}, ""},
        {"nothing_on_the_second_chance", {"[SecondChance]", "ReviveButton"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Scene scene;
        std::string effect;
        // Creation order is the stacking order here: a later entry lies over the earlier ones.
        for (std::size_t i = 0; i < c.screen.size(); ++i) {
            const std::string& entry = c.screen[i];
            const bool panel = entry.front() == '[';
            // Strips the brackets: "[Reward]" has 8 characters, so 6 are taken from position 1,
            // giving "Reward".
            platform::GameObject& o = scene.CreateObject(panel ? entry.substr(1, entry.size() - 2) : entry);
            // Everything shares one centre, so a 1080 by 1920 panel covers all the 300 by 100
            // buttons created before it.
            o.AddComponent<platform::RectTransform>(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0),
                                                    panel ? glm::vec2(1080, 1920) : glm::vec2(300, 100));
            if (panel) {
                o.AddComponent<platform::Image>(glm::vec4(0, 0, 0, 0.5f), true);
                // A panel gets no button but still uses up an index, which is why CollectCoins
                // after "[Reward]" is number 2.
                continue;
            }
            const std::string label = entry + "#" + std::to_string(i);
            o.AddComponent<platform::Button>().AddSceneHandler([&effect, label] { effect = label; });
        }
        auto& back = app::BackAction::Of(scene);
        back.Post();
        scene.Tick(1.0f / 60.0f);
        // A press that both taps and quits becomes "name and quit", which matches no case, so
        // doing both at once fails.
        if (back.quitRequested()) effect = effect.empty() ? "quit" : effect + " and quit";
        EXPECT_EQ(effect, c.effect);
    }
}

TEST_F(BackActionTest, ClosesTheSettingsAfterPopUpsAndBeforeTheShop) {
    AddButton("PlayButton");
    AddButton("ShopExitButton");
    // The handlers only record a click and close nothing, so the test hides each button itself to
    // uncover the next layer.
    platform::GameObject& settings = AddButton("SettingsClose");
    platform::GameObject& popup = AddButton("close");
    EXPECT_FALSE(PressEsc());
    popup.SetActive(false);
    EXPECT_FALSE(PressEsc());
    settings.SetActive(false);
    EXPECT_FALSE(PressEsc());
    EXPECT_EQ(clicks, (std::vector<std::string>{"close", "SettingsClose", "ShopExitButton"}));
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

TEST_F(BackActionTest, DoesNothingDuringARunOrWhenNotPressed) {
    platform::GameObject& play = AddButton("PlayButton");
    play.SetActive(false);  // a run: no menu, no pop-up, no shop
    EXPECT_FALSE(PressEsc());
    play.SetActive(true);
    // PlayButton is active again, so a press would now quit. A frame without Post() must not,
    // which also shows that the earlier press was not kept for later.
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(app::BackAction::Of(scene).quitRequested()) << "nothing happens without Esc";
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
