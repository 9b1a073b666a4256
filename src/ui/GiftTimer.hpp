#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Text;
}

namespace game {

// Tells on the gift button how long until the coin gift is due ("4:59"), or that it is
// ("READY"), from the stored due time and the UTC clock. Owned by the button; the scene data
// wires the label.
class GiftTimer : public platform::Component {
public:
    platform::Ref<platform::Text> label;

    // "READY" for 0 s or less, else minutes and two-digit seconds ("0:01", "8:20", "75:03").
    static std::string WaitText(long long seconds);

    void OnUpdate() override;
};

}  // namespace game
