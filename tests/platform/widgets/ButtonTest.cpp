/*
 * Checks how a button stores, orders and runs its click handlers, and when it refuses a click. The
 * fixture gives each test a fresh scene with one object and its button, and Record makes handlers
 * that append a word to calls. A test registers such handlers, clicks, and compares calls with the
 * expected sequence. Where an object is destroyed, world.Step() runs before the outcome is
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/Button.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::Button;

class ButtonTest : public testing::Test {
protected:
    // Declaration order matters: object is created from world and button from object, so world
    // must stay first.
    testing_support::TestWorld world;
    platform::GameObject& object = world.scene().CreateObject("select_btn");
    Button& button = object.AddComponent<Button>();
    std::vector<std::string> calls;

    Button::Handler Record(std::string what) {
        // The text is captured by copy because the handler runs long after Record has returned.
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(ButtonTest, SceneHandlersRunBeforeRunTimeOnesEachInOrderAdded) {
    button.AddListener(Record("runtime 1"));
    button.AddSceneHandler(Record("scene 1"));
    button.AddListener(Record("runtime 2"));
    button.AddSceneHandler(Record("scene 2"));
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"scene 1", "scene 2", "runtime 1", "runtime 2"}));
}

TEST_F(ButtonTest, RemovingEveryRunTimeHandlerKeepsTheSceneOnes) {
    button.AddSceneHandler(Record("scene"));
    button.AddListener(Record("old id"));
    button.RemoveAllListeners();
    button.AddListener(Record("new id"));
    button.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "new id"}));
}

TEST_F(ButtonTest, RemoveListenerTakesOnlyThatOneAndIgnoresUnknownIds) {
    const auto first = button.AddListener(Record("first"));
    button.AddListener(Record("second"));
    button.RemoveListener(first);
    // The second removal of the same id must be a no-op; if ids were list positions, it would take
    // "second" instead.
    button.RemoveListener(first);
    button.RemoveListener(12345);
    button.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(ButtonTest, HandlersChangingTheListsDoNotChangeTheClickInProgress) {
    // As the reward dialog does: the click removes the handlers and adds a new one.
    button.AddListener([this] {
        calls.push_back("replace");
        // This removes the very handler that is running, and the next line still uses its captured
        // this, so Click must keep the running handler alive.
        button.RemoveAllListeners();
        button.AddListener(Record("added during click"));
    });
    button.AddListener(Record("removed during click"));
    button.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"replace", "removed during click"}));
    calls.clear();
    button.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"added during click"}));
}

TEST_F(ButtonTest, AHandlerMayDestroyTheButtonsObject) {
    button.AddListener([this] { world.scene().Destroy(object); });
    button.AddListener(Record("after destroy"));
    button.Click();
    // After this step the object and button references dangle, so the checks use only calls and
    // the scene.
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"after destroy"}));
    EXPECT_EQ(world.scene().Find("select_btn"), nullptr);
}

TEST_F(ButtonTest, InactiveOrDisabledButtonCannotBeClicked) {
    button.AddSceneHandler(Record("clicked"));
    auto& parent = world.scene().CreateObject("panel");
    object.SetParent(&parent);
    parent.SetActive(false);
    EXPECT_FALSE(button.Click());
    parent.SetActive(true);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    EXPECT_TRUE(calls.empty());
    button.SetEnabled(true);
    EXPECT_TRUE(button.Click());
    // One call, not three: refused clicks are dropped, not saved until the button is enabled
    // again.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ButtonTest, HandlerBoundToAnOwnerIsSkippedOnceTheOwnerIsDestroyed) {
    auto& owner = world.scene().CreateObject("popup owner");
    button.AddListener(owner, Record("owned"));
    // The owner overload exists for both handler lists, so both are covered. The recorded handlers
    // never touch the owner, so only the binding can make them be skipped.
    button.AddSceneHandler(owner, Record("owned scene"));
    button.AddListener(Record("free"));
    world.scene().Destroy(owner);
    world.Step();
    button.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"free"}));
}

TEST_F(ButtonTest, NewerButtonsHaveLargerSerials) {
    auto& later = world.scene().CreateObject("close").AddComponent<Button>();
    EXPECT_GT(later.serial(), button.serial());
}

}  // namespace
