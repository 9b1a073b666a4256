#pragma once
#include <memory>
#include <string>

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "shop/ShopBuyType.hpp"

namespace game {

// One catalogue entry: a character the player can wear. A plain record filled by the catalogue
// content; it shares its mesh and material with every renderer that wears it.
struct Charactor {
    std::string ID;                              // key in the outfit record
    std::shared_ptr<const platform::Mesh> mesh;  // put on the player's skinned renderer
    std::shared_ptr<platform::Material> mat;     // put on that renderer
    ShopBuyType buymethod = ShopBuyType::coins;
    float price = 0;  // coins; used when buymethod is coins (and shown for a free one not owned)
};

}  // namespace game
