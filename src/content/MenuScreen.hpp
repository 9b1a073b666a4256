#pragma once
#include "platform/core/GameObject.hpp"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace game {
class UIManager;
}

namespace content {

// The menu between runs and the coin counter, laid out on the safe area's edges: the level
// top left, the counter top right, the title and play in the middle column, shop and gift in
// the bottom corners, so the character standing in the middle stays clear at any shape.
class MenuScreen {
public:
    static void Build(platform::GameObject& canvas, game::UIManager& ui);
    struct Counter {
        platform::Text& rolling;        // drawn instead of coin_txt while a payment counts up
        platform::RectTransform& icon;  // where flying coins land
    };
    static Counter BuildCoins(platform::GameObject& canvas, game::UIManager& ui);
};

}  // namespace content
