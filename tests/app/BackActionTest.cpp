#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BackAction.hpp"
#include "platform/core/Scene.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/WidgetLayer.hpp"

namespace {

// Each button of a screen in a slot of its own, so none covers another.
glm::vec2 Slot(std::size_t i) {
    return {static_cast<float>(i % 3) * 330 - 330, static_cast<float>(i / 3) * 120 - 600};
}

// Buttons by name, each recording its clicks; Esc (Post) takes effect at the next frame.
class BackActionTest : public ::testing::Test {
protected:
    // `label` tells same-named buttons apart in the record.
    platform::GameObject& AddButton(const std::string& name, const std::string& label = "") {
        platform::GameObject& o = scene.CreateObject(name);
        o.AddComponent<platform::RectTransform>(glm::vec2(0.5f), glm::vec2(0.5f), Slot(slots++),
                                                glm::vec2(300, 100));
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
    std::size_t slots = 0;
};

// Back answers the topmost layer only. A screen is listed bottom to top: button names, and
// "[Name]" for a full-screen panel that blocks taps.
TEST(BackActionLayers, AnswersTheTopmostLayerOnly) {
    struct Case {
        const char* name;
        std::vector<std::string> screen;
        std::string effect;  // the button tapped ("name#index"), "quit", or nothing
    };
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
        {"a_run_pauses", {"PauseButton"}, "PauseButton#0"},
        {"a_paused_run_resumes", {"PauseButton", "[Pause]", "ResumeButton"}, "ResumeButton#2"},
        {"nothing_on_an_empty_screen", {}, ""},
        {"nothing_on_the_second_chance", {"[SecondChance]", "ReviveButton"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Scene scene;
        std::string effect;
        for (std::size_t i = 0; i < c.screen.size(); ++i) {
            const std::string& entry = c.screen[i];
            const bool panel = entry.front() == '[';
            platform::GameObject& o = scene.CreateObject(panel ? entry.substr(1, entry.size() - 2) : entry);
            o.AddComponent<platform::RectTransform>(glm::vec2(0.5f), glm::vec2(0.5f),
                                                    panel ? glm::vec2(0) : Slot(i),
                                                    panel ? glm::vec2(1080, 1920) : glm::vec2(300, 100));
            if (panel) {
                o.AddComponent<platform::Image>(glm::vec4(0, 0, 0, 0.5f), true);
                continue;
            }
            const std::string label = entry + "#" + std::to_string(i);
            o.AddComponent<platform::Button>().AddSceneHandler([&effect, label] { effect = label; });
        }
        auto& back = app::BackAction::Of(scene);
        back.Post();
        scene.Tick(1.0f / 60.0f);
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

// Layers are answered newest first, whatever their place in the scene: settings opened over a
// pop-up close before it, and a pop-up opened over the settings before them.
TEST_F(BackActionTest, TheNewestLayerAnswersFirst) {
    AddButton("PlayButton");
    platform::GameObject& popup = AddButton("close");
    platform::GameObject& settings = AddButton("SettingsClose");
    for (platform::GameObject* layer : {&popup, &settings}) layer->AddComponent<platform::WidgetLayer>();
    popup.SetActive(false);
    popup.SetActive(true);  // opened last
    EXPECT_FALSE(PressEsc());
    settings.SetActive(false);
    settings.SetActive(true);  // now the settings are the newest
    EXPECT_FALSE(PressEsc());
    EXPECT_EQ(clicks, (std::vector<std::string>{"close", "SettingsClose"}));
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

TEST_F(BackActionTest, DoesNothingWhenNotPressed) {
    AddButton("PlayButton");
    AddButton("PauseButton");
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(app::BackAction::Of(scene).quitRequested()) << "nothing happens without Esc";
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
