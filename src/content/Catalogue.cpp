#include "content/Catalogue.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "shop/MiniShopUI.hpp"
#include "shop/ShopManager.hpp"

namespace content {

namespace {

using game::Charactor;
using game::ShopBuyType;
using glm::vec3;
using glm::vec4;

enum class Headwear { none, cap, helmet, chefHat, mohawk, visor };
enum class Extra { none, vest, coat, tie, backpack, stripes };

// One character's look: the colour of every part and what it wears on top.
struct Outfit {
    const char* id;
    const char* description;  // the material's name: what the outfit looks like
    vec4 skin, hair, shirt, sleeves, trousers, shoes;
    Headwear headwear = Headwear::none;
    vec4 headwearColor{1};
    Extra extra = Extra::none;
    vec4 extraColor{1};
    vec4 tint{1};      // the material colour over the vertex colours
    vec3 emission{0};  // a glow of its own
};

vec4 Rgb(int r, int g, int b) { return vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1); }

glm::mat4 At(vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

void AddHead(platform::MeshBuilder& b, const Outfit& o) {
    using C = Catalogue;
    b.AddBox({0.34f, 0.34f, 0.32f}, At({0, 1.62f, 0}), o.skin, C::kHead);
    b.AddBox({0.06f, 0.06f, 0.02f}, At({0.08f, 1.65f, 0.165f}), Rgb(30, 30, 40), C::kHead);  // eyes
    b.AddBox({0.06f, 0.06f, 0.02f}, At({-0.08f, 1.65f, 0.165f}), Rgb(30, 30, 40), C::kHead);
    if (o.headwear != Headwear::mohawk) {
        b.AddBox({0.36f, 0.09f, 0.34f}, At({0, 1.815f, 0}), o.hair, C::kHead);
        b.AddBox({0.36f, 0.2f, 0.06f}, At({0, 1.72f, -0.16f}), o.hair, C::kHead);
    }
    switch (o.headwear) {
        case Headwear::none:
            break;
        case Headwear::cap:
            b.AddBox({0.38f, 0.1f, 0.36f}, At({0, 1.87f, 0}), o.headwearColor, C::kHead);
            b.AddBox({0.3f, 0.03f, 0.16f}, At({0, 1.83f, 0.24f}), o.headwearColor, C::kHead);
            break;
        case Headwear::helmet:
            b.AddCylinder(0.23f, 0.16f, 0.16f, 10, At({0, 1.88f, 0}), o.headwearColor, C::kHead);
            b.AddCylinder(0.27f, 0.27f, 0.03f, 10, At({0, 1.8f, 0.02f}), o.headwearColor, C::kHead);
            break;
        case Headwear::chefHat:
            b.AddCylinder(0.17f, 0.2f, 0.3f, 10, At({0, 2.0f, 0}), o.headwearColor, C::kHead);
            break;
        case Headwear::mohawk:
            b.AddBox({0.08f, 0.22f, 0.34f}, At({0, 1.89f, -0.01f}), o.headwearColor, C::kHead);
            break;
        case Headwear::visor:
            b.AddBox({0.36f, 0.1f, 0.04f}, At({0, 1.66f, 0.18f}), o.headwearColor, C::kHead);
            break;
    }
}

void AddBody(platform::MeshBuilder& b, const Outfit& o) {
    using C = Catalogue;
    b.AddBox({0.56f, 0.6f, 0.3f}, At({0, 1.15f, 0}), o.shirt, C::kTorso);
    b.AddBox({0.5f, 0.15f, 0.28f}, At({0, 0.86f, 0}), o.trousers, C::kTorso);
    b.AddBox({0.14f, 0.06f, 0.14f}, At({0, 1.47f, 0}), o.skin, C::kTorso);  // neck
    for (int side : {1, -1}) {
        const float x = static_cast<float>(side);
        const int arm = side > 0 ? C::kArmLeft : C::kArmRight;
        const int leg = side > 0 ? C::kLegLeft : C::kLegRight;
        b.AddBox({0.16f, 0.56f, 0.18f}, At({0.37f * x, 1.16f, 0}), o.sleeves, arm);
        b.AddBox({0.13f, 0.13f, 0.13f}, At({0.37f * x, 0.82f, 0}), o.skin, arm);
        b.AddBox({0.22f, 0.74f, 0.25f}, At({0.14f * x, 0.49f, 0}), o.trousers, leg);
        b.AddBox({0.24f, 0.12f, 0.34f}, At({0.14f * x, 0.06f, 0.04f}), o.shoes, leg);
    }
}

void AddExtra(platform::MeshBuilder& b, const Outfit& o) {
    using C = Catalogue;
    switch (o.extra) {
        case Extra::none:
            break;
        case Extra::vest:
            b.AddBox({0.58f, 0.5f, 0.32f}, At({0, 1.18f, 0}), o.extraColor, C::kTorso);
            b.AddBox({0.59f, 0.05f, 0.33f}, At({0, 1.08f, 0}), Rgb(235, 235, 225),
                     C::kTorso);  // reflective band
            break;
        case Extra::coat:
            b.AddBox({0.6f, 0.72f, 0.33f}, At({0, 1.1f, 0}), o.extraColor, C::kTorso);
            b.AddBox({0.2f, 0.04f, 0.02f}, At({0.15f, 1.3f, 0.17f}), Rgb(60, 120, 200), C::kTorso);  // badge
            break;
        case Extra::tie:
            b.AddBox({0.08f, 0.34f, 0.02f}, At({0, 1.25f, 0.16f}), o.extraColor, C::kTorso);
            break;
        case Extra::backpack:
            b.AddBox({0.42f, 0.5f, 0.2f}, At({0, 1.15f, -0.25f}), o.extraColor, C::kTorso);
            break;
        case Extra::stripes:
            for (int side : {1, -1}) {
                const int arm = side > 0 ? C::kArmLeft : C::kArmRight;
                const int leg = side > 0 ? C::kLegLeft : C::kLegRight;
                const float x = static_cast<float>(side);
                b.AddBox({0.17f, 0.56f, 0.04f}, At({0.37f * x, 1.16f, 0.08f}), o.extraColor, arm);
                b.AddBox({0.04f, 0.74f, 0.26f}, At({0.255f * x, 0.49f, 0}), o.extraColor, leg);
            }
            break;
    }
}

Charactor Make(const Outfit& o, ShopBuyType buy, float price) {
    platform::MeshBuilder builder(std::string("character ") + o.id);
    AddBody(builder, o);
    AddExtra(builder, o);
    AddHead(builder, o);
    Charactor c;
    c.ID = o.id;
    c.mesh = builder.Build();
    c.mat = std::make_shared<platform::Material>(o.description, o.tint, o.emission);
    c.buymethod = buy;
    c.price = price;
    return c;
}

std::vector<Charactor> BuildAll() {
    Outfit base{};
    auto outfit = [&](const char* id, const char* description) {
        Outfit o = base;
        o.id = id;
        o.description = description;
        return o;
    };
    std::vector<Charactor> all;

    Outfit def = outfit("default", "default: sky-blue tee, denim jeans, white trainers, brown hair");
    def.skin = Rgb(236, 188, 150), def.hair = Rgb(92, 58, 33), def.shirt = Rgb(86, 170, 235);
    def.sleeves = Rgb(70, 150, 220), def.trousers = Rgb(52, 78, 130), def.shoes = Rgb(240, 240, 240);
    all.push_back(Make(def, ShopBuyType::free, 0));

    Outfit runner = outfit("runner", "runner: red tracksuit with white stripes, white cap");
    runner.skin = Rgb(198, 134, 92), runner.hair = Rgb(25, 20, 20), runner.shirt = Rgb(210, 40, 45);
    runner.sleeves = Rgb(210, 40, 45), runner.trousers = Rgb(160, 25, 35), runner.shoes = Rgb(250, 250, 250);
    runner.headwear = Headwear::cap, runner.headwearColor = Rgb(245, 245, 245);
    runner.extra = Extra::stripes, runner.extraColor = Rgb(250, 250, 250);
    all.push_back(Make(runner, ShopBuyType::coins, 50));

    Outfit builder = outfit("builder", "builder: orange hi-vis vest, yellow hard hat, brown work trousers");
    builder.skin = Rgb(224, 172, 130), builder.hair = Rgb(120, 80, 40), builder.shirt = Rgb(120, 120, 125);
    builder.sleeves = Rgb(120, 120, 125), builder.trousers = Rgb(110, 80, 50),
    builder.shoes = Rgb(60, 45, 30);
    builder.headwear = Headwear::helmet, builder.headwearColor = Rgb(250, 205, 30);
    builder.extra = Extra::vest, builder.extraColor = Rgb(255, 120, 20);
    all.push_back(Make(builder, ShopBuyType::coins, 120));

    Outfit doctor = outfit("doctor", "doctor: long white coat, green scrubs, blond hair");
    doctor.skin = Rgb(245, 205, 175), doctor.hair = Rgb(230, 200, 110), doctor.shirt = Rgb(70, 170, 140);
    doctor.sleeves = Rgb(245, 245, 245), doctor.trousers = Rgb(70, 170, 140),
    doctor.shoes = Rgb(230, 230, 235);
    doctor.extra = Extra::coat, doctor.extraColor = Rgb(248, 248, 248);
    all.push_back(Make(doctor, ShopBuyType::watchAd, 0));

    Outfit chef = outfit("chef", "chef: white jacket, tall chef's hat, black trousers");
    chef.skin = Rgb(170, 110, 75), chef.hair = Rgb(40, 30, 25), chef.shirt = Rgb(250, 250, 250);
    chef.sleeves = Rgb(250, 250, 250), chef.trousers = Rgb(35, 35, 40), chef.shoes = Rgb(20, 20, 20);
    chef.headwear = Headwear::chefHat, chef.headwearColor = Rgb(255, 255, 255);
    all.push_back(Make(chef, ShopBuyType::included, 0));

    Outfit punk = outfit("punk", "punk: black leather jacket, pink mohawk, red boots");
    punk.skin = Rgb(240, 200, 170), punk.hair = Rgb(255, 60, 170), punk.shirt = Rgb(30, 30, 34);
    punk.sleeves = Rgb(30, 30, 34), punk.trousers = Rgb(60, 60, 70), punk.shoes = Rgb(200, 20, 30);
    punk.headwear = Headwear::mohawk, punk.headwearColor = Rgb(255, 60, 170);
    all.push_back(Make(punk, ShopBuyType::coins, 250));

    Outfit neon = outfit("neon", "neon: glowing cyan night-runner suit with a dark visor");
    neon.skin = Rgb(120, 90, 70), neon.hair = Rgb(20, 20, 30), neon.shirt = Rgb(30, 200, 220);
    neon.sleeves = Rgb(20, 60, 80), neon.trousers = Rgb(20, 60, 80), neon.shoes = Rgb(30, 200, 220);
    neon.headwear = Headwear::visor, neon.headwearColor = Rgb(15, 15, 25);
    neon.extra = Extra::backpack, neon.extraColor = Rgb(60, 240, 255);
    neon.emission = vec3(0.0f, 0.25f, 0.32f);
    all.push_back(Make(neon, ShopBuyType::watchAd, 0));

    Outfit tycoon = outfit("tycoon", "tycoon: navy suit, red tie, silver hair");
    tycoon.skin = Rgb(232, 190, 160), tycoon.hair = Rgb(200, 200, 205), tycoon.shirt = Rgb(30, 40, 80);
    tycoon.sleeves = Rgb(30, 40, 80), tycoon.trousers = Rgb(30, 40, 80), tycoon.shoes = Rgb(15, 15, 15);
    tycoon.extra = Extra::tie, tycoon.extraColor = Rgb(200, 20, 40);
    all.push_back(Make(tycoon, ShopBuyType::coins, 500));

    return all;
}

}  // namespace

const game::CharactorDbSerializedObj& Catalogue::Characters() {
    static const game::CharactorDbSerializedObj catalogue{BuildAll()};
    return catalogue;
}

game::ShopManager& Catalogue::BuildShop(platform::GameObject& parent,
                                        platform::Ref<platform::SkinnedMeshRenderer> playerRenderer,
                                        game::MiniShopUI& panel,
                                        const game::CharactorDbSerializedObj& catalogue) {
    if (const std::string problem = catalogue.Validate(); !problem.empty()) {
        throw CatalogueError("broken character catalogue: " + problem);
    }
    platform::GameObject& object = parent.scene().CreateObject("ShopManager", &parent);
    auto& shop = object.AddComponent<game::ShopManager>();
    shop.characterDB = catalogue;
    shop.playerMeshRenderer = playerRenderer;
    shop.UI = &panel;
    return shop;
}

}  // namespace content
