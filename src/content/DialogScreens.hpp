#pragma once
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace game {
class UIManager;
}

namespace content {

// What opens over the other screens: the reward dialog, message pop-ups, the coins that fly
// from the dialog to the counter on a payment, and the loading splash.
class DialogScreens {
public:
    // Returns the dialog's coin, where flying coins leave from.
    static platform::RectTransform& BuildReward(platform::GameObject& canvas, game::UIManager& ui);
    static void BuildPopUps(platform::GameObject& canvas, game::UIManager& ui);
    static void BuildCoinFlights(platform::GameObject& canvas, game::UIManager& ui,
                                 platform::RectTransform& from, platform::RectTransform& to,
                                 platform::Text& rolling);
    static void BuildLoading(platform::GameObject& canvas, game::UIManager& ui);

    // One message pop-up: PopUp with "message", "message2" and the "close" button.
    static const platform::Prefab& PopUpTemplate();
};

}  // namespace content
