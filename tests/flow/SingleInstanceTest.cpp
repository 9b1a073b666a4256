/*
 * Runs one test body over each manager type in the list, so that they share one rule for their
 * static _instance. The first component takes the slot, a later one has its object destroyed, and
 * destroying the holder empties the slot. A manager added to the type list gets the same check
 * without further code.
 */
#include <gtest/gtest.h>

#include "ads/ADManager.hpp"
#include "flow/GameManager.hpp"
#include "platform/core/Ref.hpp"
#include "player/PlayerController.hpp"
#include "shop/MiniShopUI.hpp"
#include "shop/ShopManager.hpp"
#include "support/TestWorld.hpp"
#include "ui/PauseMenu.hpp"
#include "ui/SettingsPanel.hpp"
#include "ui/UIManager.hpp"

namespace {

using testing_support::TestWorld;

// Every manager keeps the one-per-scene rule the same way.
template <class Manager>
class SingleInstanceTest : public ::testing::Test {};

using Managers =
    ::testing::Types<game::GameManager, game::PlayerController, game::UIManager, game::ShopManager,
                     game::MiniShopUI, game::ADManager, game::SettingsPanel, game::PauseMenu>;
TYPED_TEST_SUITE(SingleInstanceTest, Managers);

TYPED_TEST(SingleInstanceTest, TheFirstStaysANewcomerGoesAndTheLastOneOutClearsTheSlot) {
    TestWorld world;
    platform::GameObject& firstObject = world.scene().CreateObject("first");
    auto& first = firstObject.AddComponent<TypeParam>();
    platform::GameObject& second = world.scene().CreateObject("second");
    // Taken before the newcomer can go, since the object is gone after the step.
    const platform::Ref<platform::GameObject> secondRef(second);
    second.AddComponent<TypeParam>();
    world.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(TypeParam::_instance, &first);  // the newcomer's going left the slot alone

    // The slot must become null here, or it would point at a dead component in the next scene.
    platform::Destroy(firstObject);
    world.Step();
    EXPECT_EQ(TypeParam::_instance, nullptr);
}

}  // namespace
