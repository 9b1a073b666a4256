#pragma once
#include <glm/glm.hpp>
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

// The characters the shop offers, and the shop's scene object.
//
// Every character is one skinned mesh, its feet at the origin, facing +z, about 1.85 units
// tall, with these bones (a pose moves each part about its joint):
//   kTorso 0 (about kHip with x = 0), kHead 1 (about kNeck), kArmLeft 2 / kArmRight 3 (about
//   kShoulder / kShoulder with x negated), kLegLeft 4 / kLegRight 5 (about kHip / kHip with x
//   negated). The "left" parts are the ones on the +x side.
class Catalogue {
public:
    enum Bone { kTorso = 0, kHead = 1, kArmLeft = 2, kArmRight = 3, kLegLeft = 4, kLegRight = 5 };
    static constexpr glm::vec3 kHip{0.14f, 0.86f, 0};
    static constexpr glm::vec3 kShoulder{0.37f, 1.42f, 0};
    static constexpr glm::vec3 kNeck{0, 1.45f, 0};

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
