#pragma once
#include "platform/core/GameObject.hpp"

namespace game {
class MiniShopUI;
class UIManager;
}  // namespace game

namespace content {

// The game's screens on a canvas that covers the screen at any shape: menu, coin counter,
// run HUD with the pause button, character shop, second chance, game over, pause panel, reward
// dialog, pop-ups and the loading panel, with the UIManager and the MiniShopUI that drive
// them. Full-screen panels stretch to every edge; controls hang on the safe area's edges.
// Button object names are the ones scripts tap.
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
};

}  // namespace content
