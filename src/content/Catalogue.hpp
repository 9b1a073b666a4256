#pragma once
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "shop/CharactorDbSerializedObj.hpp"

namespace platform {
class SkinnedMeshRenderer;
}

namespace game {
class MiniShopUI;
class ShopManager;
}  // namespace game

namespace content {

// A catalogue that breaks the shop's rules; start-up stops on it, with the offending entry named.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The characters the shop offers, and the shop's scene object. Each character is drawn by
// ArtCharacter from an outfit of its own (one skinned mesh with its six bones, and a material
// whose name says what the outfit looks like).
class Catalogue {
public:
    // Built once: "default" (free, owned from the start), characters for coins at several
    // prices, one always owned, and some unlocked by a "Buy" advert.
    static const game::CharactorDbSerializedObj& Characters();

    // "ShopManager" under `parent`, holding `catalogue`, wearing shop entries on the player's
    // renderer and driving `panel`. Throws CatalogueError when the catalogue breaks the rules.
    static game::ShopManager& BuildShop(platform::GameObject& parent,
                                        platform::Ref<platform::SkinnedMeshRenderer> playerRenderer,
                                        game::MiniShopUI& panel,
                                        const game::CharactorDbSerializedObj& catalogue = Characters());
};

}  // namespace content
