/*
 * These tests check the rules a character catalogue must satisfy, both on the game's own list and
 * on small lists made to break one rule each. The built-in list must pass Validate and also meet
 * stricter demands on variety that are checked only here. The broken lists go through Validate for
 * its message, then one goes through BuildShop, which must throw and leave the scene as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "content/Catalogue.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "shop/MiniShopUI.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::Charactor;
using game::CharactorDbSerializedObj;
using game::ShopBuyType;

// The box mesh is built once and shared by every entry, while each entry gets its own material.
// Validate accepts such a shared mesh, as the valid list further down shows.
Charactor Entry(std::string id, ShopBuyType buy = ShopBuyType::coins, float price = 10) {
    static const auto mesh = platform::MeshBuilder::Box(glm::vec3(1));
    Charactor c;
    c.ID = std::move(id);
    c.mesh = mesh;
    c.mat = std::make_shared<platform::Material>();
    c.buymethod = buy;
    c.price = price;
    return c;
}

TEST(CatalogueTest, TheGamesCatalogueHoldsVariedCharactersUnderTheShopsRules) {
    const auto& list = content::Catalogue::Characters().charactors;
    EXPECT_TRUE(content::Catalogue::Characters().Validate())
        << content::Catalogue::Characters().Validate().message();
    // Must be an ASSERT: list[0] is read next and would be out of bounds on an empty list.
    ASSERT_GE(list.size(), 6u);
    EXPECT_EQ(list[0].ID, "default");
    EXPECT_EQ(list[0].buymethod, ShopBuyType::free);

    // Sets drop duplicates, so a size equal to the list's proves that no two characters share a
    // value. Looks are compared by material name, meshes by address.
    std::set<float> coinPrices;
    int byAdvert = 0;
    std::set<std::string> looks;
    std::set<const platform::Mesh*> meshes;
    for (const Charactor& c : list) {
        if (c.buymethod == ShopBuyType::coins) coinPrices.insert(c.price);
        if (c.buymethod == ShopBuyType::watchAd) ++byAdvert;
        looks.insert(c.mat->name);
        meshes.insert(c.mesh.get());
        // Every vertex follows one of the character's six bones.
        for (auto bone : c.mesh->bones()) EXPECT_LT(bone, 6) << c.ID;
    }
    EXPECT_GE(coinPrices.size(), 2u) << "coin characters at different prices";
    EXPECT_GE(byAdvert, 1);
    EXPECT_EQ(looks.size(), list.size()) << "each character has its own look";
    EXPECT_EQ(meshes.size(), list.size());
}

TEST(CatalogueTest, ABrokenCatalogueIsNamedByItsOffendingEntry) {
    struct Case {
        const char* what;
        std::vector<Charactor> entries;
        const char* mentions;
    };
    // NaN compares false with everything, so a plain "price < 0" test would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"empty", {}, "at least 2"},
        {"one entry", {Entry("default")}, "at least 2"},
        {"empty ID", {Entry("default"), Entry("")}, "entry 1 has no ID"},
        {"repeated ID", {Entry("default"), Entry("red"), Entry("red")}, "entry 2 (\"red\") repeats"},
        {"no default", {Entry("red"), Entry("blue")}, "no \"default\""},
        {"negative price", {Entry("default"), Entry("red", ShopBuyType::coins, -5)}, "entry 1 (\"red\")"},
        {"price not a number",
         {Entry("default"), Entry("red", ShopBuyType::coins, nan)},
         "entry 1 (\"red\")"},
    };
    for (const Case& c : cases) {
        // Entries are numbered from 0 in the message, and a repeat is blamed on the later one:
        // default, red, red names entry 2. If Validate accepted the list, its empty message would
        // fail the search.
        const std::string problem = CharactorDbSerializedObj{c.entries}.Validate().message();
        EXPECT_NE(problem.find(c.mentions), std::string::npos) << c.what << ": " << problem;
    }
    // "default" may stand anywhere in the list, here second.
    EXPECT_EQ((CharactorDbSerializedObj{{Entry("red"), Entry("default", ShopBuyType::free, 0)}}
                   .Validate()
                   .message()),
              "");
}

TEST(CatalogueTest, TheShopIsNotBuiltOnABrokenCatalogue) {
    testing_support::TestWorld world;
    platform::GameObject& root = world.scene().CreateObject("root");
    auto& panel = root.AddComponent<game::MiniShopUI>();
    const CharactorDbSerializedObj broken{{Entry("default"), Entry("default")}};
    try {
        content::Catalogue::BuildShop(root, nullptr, panel, broken);
        FAIL() << "a repeated ID must stop the start-up";
    } catch (const content::CatalogueError& e) {
        EXPECT_NE(std::string(e.what()).find("entry 1 (\"default\") repeats"), std::string::npos) << e.what();
    }
    // Holds only if a refused catalogue leaves no children under root.
    EXPECT_EQ(root.children().size(), 0u) << "no shop object is left half made";
}

}  // namespace
