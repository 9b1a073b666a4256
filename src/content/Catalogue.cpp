/*
 * Defines the shop's characters in code and wires up the shop object that sells them. Each entry
 * starts as an outfit of colours, gains optional headwear and extras, and is turned into a mesh
 * and material before it joins the list. The finished list is built once and shared as a constant.
 * Building the shop checks whichever catalogue it is given first, and only then creates the scene
 * object and connects it to the player's renderer and the panel.
 */
#include "content/Catalogue.hpp"

#include <memory>
#include <vector>

#include "content/ArtCharacter.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "shop/MiniShopUI.hpp"
#include "shop/ShopManager.hpp"

namespace content {

namespace {

using game::Charactor;
using game::ShopBuyType;

// Takes channels from 0 to 255 and returns them as 0 to 1 with full opacity, so 51 becomes 0.2.
// Nothing is clamped.
glm::vec4 Rgb(int r, int g, int b) { return glm::vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1); }

// Runs the outfit through ArtCharacter at once, so the entry holds a ready mesh and material and
// the outfit can be dropped afterwards. The price carries a real amount just for coin purchases;
// the other buy types below pass 0.
Charactor Make(const char* id, const ArtOutfit& outfit, ShopBuyType buy, float price) {
    const ArtLook look = ArtCharacter::Build(outfit);
    Charactor c;
    c.ID = id;
    c.mesh = look.mesh;
    c.mat = look.material;
    c.buymethod = buy;
    c.price = price;
    return c;
}

// Fills the parts every character needs. Hair style, headwear, extra, build and emission keep
// ArtOutfit's defaults until the caller changes them, which has to happen before Make. The six
// colours share one type, so a swapped pair compiles without complaint.
ArtOutfit Outfit(const char* description, glm::vec4 skin, glm::vec4 hair, glm::vec4 shirt, glm::vec4 sleeves,
                 glm::vec4 trousers, glm::vec4 shoes) {
    ArtOutfit o;
    o.name = description;
    o.skin = skin, o.hairColour = hair, o.shirt = shirt, o.sleeves = sleeves, o.trousers = trousers,
    o.shoes = shoes;
    return o;
}

std::vector<Charactor> BuildAll() {
    std::vector<Charactor> all;

    // Keeps all the optional defaults, which is why this outfit alone can be const.
    const ArtOutfit def =
        Outfit("default: sky-blue tee, denim jeans, white trainers, brown hair", Rgb(236, 188, 150),
               Rgb(92, 58, 33), Rgb(86, 170, 235), Rgb(70, 150, 220), Rgb(52, 78, 130), Rgb(240, 240, 240));
    all.push_back(Make("default", def, ShopBuyType::free, 0));

    ArtOutfit runner =
        Outfit("runner: red tracksuit with white stripes, white cap", Rgb(198, 134, 92), Rgb(25, 20, 20),
               Rgb(210, 40, 45), Rgb(210, 40, 45), Rgb(160, 25, 35), Rgb(250, 250, 250));
    runner.headwear = ArtHeadwear::cap, runner.headwearColour = Rgb(245, 245, 245);
    runner.extra = ArtExtra::stripes, runner.extraColour = Rgb(250, 250, 250);
    all.push_back(Make("runner", runner, ShopBuyType::coins, 50));

    ArtOutfit builder =
        Outfit("builder: orange hi-vis vest, yellow hard hat, brown work trousers", Rgb(224, 172, 130),
               Rgb(120, 80, 40), Rgb(120, 120, 125), Rgb(120, 120, 125), Rgb(110, 80, 50), Rgb(60, 45, 30));
    builder.headwear = ArtHeadwear::helmet, builder.headwearColour = Rgb(250, 205, 30);
    builder.extra = ArtExtra::vest, builder.extraColour = Rgb(255, 120, 20);
    // The one outfit that changes its build, setting it to 1.1.
    builder.build = 1.1f;
    all.push_back(Make("builder", builder, ShopBuyType::coins, 120));

    ArtOutfit doctor =
        Outfit("doctor: long white coat, green scrubs, blond hair", Rgb(245, 205, 175), Rgb(230, 200, 110),
               Rgb(70, 170, 140), Rgb(245, 245, 245), Rgb(70, 170, 140), Rgb(230, 230, 235));
    // Shirt and trousers share one green to read as scrubs, and the near-white sleeves go with the
    // coat.
    doctor.hair = ArtHair::longHair;
    doctor.extra = ArtExtra::coat, doctor.extraColour = Rgb(248, 248, 248);
    all.push_back(Make("doctor", doctor, ShopBuyType::watchAd, 0));

    ArtOutfit chef =
        Outfit("chef: white jacket, tall chef's hat, black trousers", Rgb(170, 110, 75), Rgb(40, 30, 25),
               Rgb(250, 250, 250), Rgb(250, 250, 250), Rgb(35, 35, 40), Rgb(20, 20, 20));
    chef.headwear = ArtHeadwear::chefHat, chef.headwearColour = Rgb(255, 255, 255);
    chef.extra = ArtExtra::apron, chef.extraColour = Rgb(235, 235, 230);
    all.push_back(Make("chef", chef, ShopBuyType::included, 0));

    ArtOutfit punk =
        Outfit("punk: black leather jacket, pink mohawk, red boots", Rgb(240, 200, 170), Rgb(255, 60, 170),
               Rgb(30, 30, 34), Rgb(30, 30, 34), Rgb(60, 60, 70), Rgb(200, 20, 30));
    // The mohawk is headwear, so the hair style under it is bald. Hair and headwear use the same
    // pink; change both together.
    punk.hair = ArtHair::bald;
    punk.headwear = ArtHeadwear::mohawk, punk.headwearColour = Rgb(255, 60, 170);
    all.push_back(Make("punk", punk, ShopBuyType::coins, 250));

    ArtOutfit neon =
        Outfit("neon: glowing cyan night-runner suit with a dark visor", Rgb(120, 90, 70), Rgb(20, 20, 30),
               Rgb(30, 200, 220), Rgb(20, 60, 80), Rgb(20, 60, 80), Rgb(30, 200, 220));
    neon.headwear = ArtHeadwear::visor, neon.headwearColour = Rgb(15, 15, 25);
    neon.extra = ArtExtra::backpack, neon.extraColour = Rgb(60, 240, 255);
    // The one outfit with emission: green and blue without red, to match its cyan suit.
    neon.emission = glm::vec3(0.0f, 0.25f, 0.32f);
    all.push_back(Make("neon", neon, ShopBuyType::watchAd, 0));

    ArtOutfit tycoon =
        Outfit("tycoon: navy suit, red tie, silver hair, top hat", Rgb(232, 190, 160), Rgb(200, 200, 205),
               Rgb(30, 40, 80), Rgb(30, 40, 80), Rgb(30, 40, 80), Rgb(15, 15, 15));
    tycoon.headwear = ArtHeadwear::topHat, tycoon.headwearColour = Rgb(20, 20, 25);
    tycoon.extra = ArtExtra::tie, tycoon.extraColour = Rgb(200, 20, 40);
    all.push_back(Make("tycoon", tycoon, ShopBuyType::coins, 500));

    return all;
}

}  // namespace

// Built on the first call and kept until the program ends, so references to it stay valid. It is
// also BuildShop's default catalogue.
const game::CharactorDbSerializedObj& Catalogue::Characters() {
    static const game::CharactorDbSerializedObj catalogue{BuildAll()};
    return catalogue;
}

game::ShopManager& Catalogue::BuildShop(platform::GameObject& parent,
                                        platform::Ref<platform::SkinnedMeshRenderer> playerRenderer,
                                        game::MiniShopUI& panel,
                                        const game::CharactorDbSerializedObj& catalogue) {
    // Checked before anything is created, so a broken catalogue throws without leaving a
    // half-built ShopManager under the parent. The validation message is passed on in the
    // exception.
    if (const platform::Status usable = catalogue.Validate(); !usable) {
        throw CatalogueError("broken character catalogue: " + usable.message());
    }
    platform::GameObject& object = parent.scene().CreateObject("ShopManager", &parent);
    auto& shop = object.AddComponent<game::ShopManager>();
    shop.characterDB = catalogue;
    shop.playerMeshRenderer = playerRenderer;
    // The panel is made elsewhere and only pointed to here, so it has to outlive its use by the
    // shop.
    shop.UI = &panel;
    return shop;
}

}  // namespace content
