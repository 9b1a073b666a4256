/*
 * Builds streets for chosen levels and checks their length, their layout and that they can be
 * repeated. A street is a row of blocks closed by the finish, held under the map's environment
 * object, with each block's next marker giving the start of the following piece. Each test that
 * builds several streets calls Reset and steps the world in between, so that the old one is gone
 * before the next is built.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Finish.hpp"
#include "content/MainScene.hpp"
#include "level/MapCreator.hpp"
#include "level/PuzzlePiece.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

// Equality compares the name and the exact position, with no tolerance, so two equal streets were
// computed in the same way.
struct Piece {
    std::string name;
    glm::vec3 position;
    bool operator==(const Piece&) const = default;
};

// The builder of the main scene, on its own, at z = 8.
class MapCreatorTest : public ::testing::Test {
protected:
    MapCreatorTest() {
        platform::GameObject& object = world.scene().CreateObject("Map");
        // Starting away from the origin reveals a street that ignores the builder's position.
        object.transform().SetPosition(glm::vec3(0, 0, 8));
        map = &object.AddComponent<game::MapCreator>();
        map->win_Prefab = &content::Finish::Template();
        map->blocks = content::MainScene::StreetBlocks();
    }

    // The street as built: blocks then the finish, in order.
    std::vector<Piece> Build(int level) {
        // Names and positions are copied, so the result can still be compared after Reset has
        // removed the objects themselves.
        map->create(level);
        std::vector<Piece> pieces;
        for (platform::GameObject* child : map->environment->children()) {
            pieces.push_back({child->name(), child->transform().position()});
        }
        return pieces;
    }

    TestWorld world;
    game::MapCreator* map = nullptr;
};

TEST_F(MapCreatorTest, BlockCountFollowsTheLevel) {
    struct Case {
        int level;
        int minBlocks, maxBlocks;
    };
    // There are no blocks up to level 1, one block from 2 to 9, and two to eight from 10 on. Both
    // sides of each border are covered, and the largest int shows that the arithmetic copes with
    // extreme levels.
    for (const Case& c : {Case{-3, 0, 0},
                          {0, 0, 0},
                          {1, 0, 0},
                          {2, 1, 1},
                          {5, 1, 1},
                          {9, 1, 1},
                          {10, 2, 8},
                          {37, 2, 8},
                          {60, 2, 8},
                          {2147483647, 2, 8}}) {
        const std::vector<Piece> street = Build(c.level);
        ASSERT_FALSE(street.empty());
        // The finish is always the last child, so it is taken off the count.
        const int blocks = static_cast<int>(street.size()) - 1;
        EXPECT_GE(blocks, c.minBlocks) << "level " << c.level;
        EXPECT_LE(blocks, c.maxBlocks) << "level " << c.level;
        EXPECT_EQ(street.back().name, "Finish") << "level " << c.level;
        map->Reset();
        world.Step();
    }
}

TEST_F(MapCreatorTest, LevelOneIsTheFinishAloneAtTheBuilder) {
    const std::vector<Piece> street = Build(1);
    ASSERT_EQ(street.size(), 1u);
    EXPECT_EQ(street[0].position, glm::vec3(0, 0, 8));
    EXPECT_EQ(map->environment->parent(), &map->gameObject());
}

TEST_F(MapCreatorTest, EachPieceStartsWhereThePreviousEnds) {
    for (int level : {4, 10, 23, 60}) {
        map->create(level);
        // Holds where the next piece has to start. It begins at the builder and moves to each
        // block's next marker; a piece without a PuzzlePiece leaves it unchanged.
        glm::vec3 expected(0, 0, 8);
        for (platform::GameObject* piece : map->environment->children()) {
            EXPECT_EQ(piece->transform().position(), expected) << piece->name() << " on level " << level;
            if (auto* puzzle = piece->GetComponent<game::PuzzlePiece>()) {
                expected = puzzle->next->transform().position();
                // The street must advance along +z with each block, or pieces would overlap.
                EXPECT_GT(expected.z, piece->transform().position().z);
            }
        }
        map->Reset();
        world.Step();
    }
}

TEST_F(MapCreatorTest, TheSameLevelGivesTheSameStreet) {
    for (int level : {3, 12, 48}) {
        const std::vector<Piece> first = Build(level);
        map->Reset();
        world.Step();
        // Other random draws made in between must not matter: the level alone decides the street.
        const std::vector<Piece> second = Build(level);
        EXPECT_EQ(first, second) << "level " << level;
        map->Reset();
        world.Step();
    }
}

TEST_F(MapCreatorTest, EveryBlockOfTheListComesUp) {
    std::set<std::string> seen;
    // These 70 levels have at least two blocks each, so at least 140 picks are made from the list.
    for (int level = 10; level < 80; ++level) {
        const std::vector<Piece> street = Build(level);
        // Stopping one short of the end keeps the finish out of the set.
        for (std::size_t i = 0; i + 1 < street.size(); ++i) seen.insert(street[i].name);
        map->Reset();
        world.Step();
    }
    // Comparing counts works only while each block in the list has a name of its own.
    EXPECT_EQ(seen.size(), map->blocks.size());
}

TEST_F(MapCreatorTest, ResetLeavesNothingOfTheStreet) {
    Build(30);
    // A Ref turns empty once its object is destroyed, which a plain pointer could not show.
    const platform::Ref<platform::GameObject> env = map->environment;
    map->Reset();
    world.Step();
    EXPECT_FALSE(env);
    for (const auto& object : world.scene().objects()) {
        EXPECT_FALSE(object->IsDescendantOf(map->gameObject())) << object->name() << " is left";
    }
}

TEST_F(MapCreatorTest, AnEmptyBlockListBuildsTheFinishAlone) {
    map->blocks.clear();
    // Level 14 would normally ask for two to eight blocks, so this covers a draw from an empty
    // list.
    const std::vector<Piece> street = Build(14);
    ASSERT_EQ(street.size(), 1u);
    EXPECT_EQ(street[0].name, "Finish");
}

}  // namespace
