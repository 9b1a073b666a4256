#pragma once
#include "platform/core/GameObject.hpp"

namespace game {
class MiniShopUI;
class UIManager;
}  // namespace game

namespace content {

// The character shop: back and the coin counter in the top corners, the title, the name of the
// character on display and one dot per character under it, arrows at the sides, and the row of
// the lock and the button that selects or unlocks below the character's feet.
class ShopScreen {
public:
    static void Build(platform::GameObject& canvas, game::UIManager& ui, game::MiniShopUI& panel);
};

}  // namespace content
