#include "content/Screens.hpp"

#include "content/DialogScreens.hpp"
#include "content/MenuScreen.hpp"
#include "content/RunScreens.hpp"
#include "content/ScreenKit.hpp"
#include "content/SettingsScreen.hpp"
#include "content/ShopScreen.hpp"
#include "platform/core/Scene.hpp"
#include "shop/MiniShopUI.hpp"
#include "ui/PauseMenu.hpp"
#include "ui/StorageNotice.hpp"
#include "ui/UIManager.hpp"

namespace content {

Screens::Built Screens::Build(platform::GameObject& parent) {
    platform::GameObject& canvas = ScreenKit::Layer(parent, "Canvas");
    auto& ui = canvas.AddComponent<game::UIManager>();
    auto& miniShop = canvas.AddComponent<game::MiniShopUI>();
    auto& pause = canvas.AddComponent<game::PauseMenu>();
    canvas.AddComponent<game::StorageNotice>();

    // Children in draw order: later ones are on top.
    MenuScreen::Build(canvas, ui);
    RunScreens::BuildHud(canvas, ui, pause);
    ShopScreen::Build(canvas, ui, miniShop);
    const MenuScreen::Counter counter = MenuScreen::BuildCoins(canvas, ui);
    RunScreens::BuildFeedback(canvas);
    RunScreens::BuildHint(canvas);
    RunScreens::BuildSecondChance(canvas, ui);
    RunScreens::BuildGameOver(canvas, ui);
    RunScreens::BuildPause(canvas, pause);
    platform::RectTransform& rewardCoin = DialogScreens::BuildReward(canvas, ui);
    SettingsScreen::Build(canvas);
    DialogScreens::BuildPopUps(canvas, ui);
    DialogScreens::BuildCoinFlights(canvas, ui, rewardCoin, counter.icon, counter.rolling);
    DialogScreens::BuildLoading(canvas, ui);

    for (platform::GameObject* panel :
         {ui.Menu_obj.get(), ui.Slider_obj.get(), ui.ChangeA_Obj.get(), ui.Coin_obj.get(),
          ui.secondChange_obj.get(), ui.Die_obj.get(), ui.Reward_Obj.get(), ui.Popup_OBJ.get()}) {
        panel->SetActive(false);
    }
    miniShop.Reset();
    return {canvas, ui, miniShop};
}

}  // namespace content
