#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

// What the shop tells about the character on display besides its buttons: the name, where it
// stands in the catalogue (one dot per character, the one on display lit) and whether the purse
// covers its price (the coin button dims and says how much is missing). Reads the shop every
// frame while the panel is open; changes nothing in it. Owned by the panel; the scene data
// wires the widgets.
class ShopDetails : public platform::Component {
public:
    platform::Ref<platform::Text> name;
    std::vector<platform::Ref<platform::Image>> dots;  // in catalogue order
    platform::Ref<platform::Image> priceButton;        // coin_btn's face
    platform::Ref<platform::Text> price;               // coin_price_txt
    platform::Ref<platform::Text> shortfall;           // under the price when the purse is short
    std::map<std::string, std::string> names;          // shown names by ID; others show the ID

    glm::vec4 dotLit{1, 1, 1, 1}, dotDim{1, 1, 1, 0.35f};
    glm::vec4 affordable{1.0f, 0.8f, 0.15f, 1}, unaffordable{0.55f, 0.55f, 0.58f, 1};
    glm::vec4 priceInk{0.1f, 0.11f, 0.16f, 1}, priceInkShort{0.25f, 0.25f, 0.28f, 1};

    std::string NameOf(const std::string& id) const;

    void OnUpdate() override;
};

}  // namespace game
