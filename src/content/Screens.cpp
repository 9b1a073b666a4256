#include "content/Screens.hpp"

#include "content/DialogScreens.hpp"
#include "content/MenuScreen.hpp"
#include "content/RunScreens.hpp"
#include "content/ScreenKit.hpp"
#include "content/SettingsScreen.hpp"
#include "content/ShopScreen.hpp"
#include "platform/core/Scene.hpp"
#include "platform/widgets/WidgetLayer.hpp"
#include "shop/MiniShopUI.hpp"
#include "ui/CoinCounter.hpp"
#include "ui/PauseMenu.hpp"
#include "ui/SettingsPanel.hpp"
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
    game::SettingsPanel& settings = SettingsScreen::Build(canvas);
    DialogScreens::BuildPopUps(canvas, ui);
    DialogScreens::BuildCoinFlights(canvas, ui, rewardCoin, counter.icon, counter.rolling);
    DialogScreens::BuildLoading(canvas, ui);

    // The windows: whichever opens later is drawn above, and takes taps before, every one open
    // before it (a pop-up copy is one too). The coins that fly to the counter pass over them
    // all, and nothing is above the loading panel.
    for (platform::GameObject* window : {ui.ChangeA_Obj.get(), ui.secondChange_obj.get(), ui.Die_obj.get(),
                                         pause.panel.get(), ui.Reward_Obj.get(), settings.panel.get()}) {
        window->AddComponent<platform::WidgetLayer>();
    }
    ui.coinShow->gameObject().AddComponent<platform::WidgetLayer>(platform::WidgetLayer::Band::decorations);
    ui.loading->AddComponent<platform::WidgetLayer>(platform::WidgetLayer::Band::splash);

    for (platform::GameObject* panel :
         {ui.Menu_obj.get(), ui.Slider_obj.get(), ui.ChangeA_Obj.get(), ui.Coin_obj.get(),
          ui.secondChange_obj.get(), ui.Die_obj.get(), ui.Reward_Obj.get(), ui.Popup_OBJ.get()}) {
        panel->SetActive(false);
    }
    miniShop.Reset();
    return {canvas, ui, miniShop};
}

}  // namespace content
