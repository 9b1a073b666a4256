#pragma once
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"

namespace game {
class MiniShopUI;
class UIManager;
}  // namespace game

namespace content {

// The game's screens on the 1080 x 1920 portrait canvas: menu, coin counter, progress bar,
// character shop, second chance, game over, reward dialog, pop-ups and the loading panel, with
// the UIManager and the MiniShopUI that drive them. Button object names are the ones scripts tap.
class Screens {
public:
    struct Built {
        platform::GameObject& canvas;
        game::UIManager& ui;
        game::MiniShopUI& miniShop;
    };

    // "Canvas" as the last child of `parent` (later objects draw on top of it). Every panel
    // starts hidden except the loading panel.
    static Built Build(platform::GameObject& parent);

    // One message pop-up: PopUp with "message", "message2" and the "close" button.
    static const platform::Prefab& PopUpTemplate();
};

}  // namespace content
