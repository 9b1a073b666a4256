#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "content/HazardBlocks.hpp"
#include "content/StreetHazardBlocks.hpp"
#include "content/TrafficBlocks.hpp"
#include "hazards/CarCrash.hpp"
#include "hazards/CarSpawner.hpp"
#include "hazards/DrainPipe.hpp"
#include "hazards/FallingSigns.hpp"
#include "hazards/FireHyrant.hpp"
#include "hazards/Gangster.hpp"
#include "hazards/Hammer.hpp"
#include "hazards/RadomReverse.hpp"
#include "hazards/RandomSpawner.hpp"
#include "hazards/Spawner.hpp"
#include "hazards/TrafficLight.hpp"
#include "hazards/TreeCut.hpp"
#include "hazards/Trigger.hpp"
#include "hazards/UnderContrction.hpp"
#include "level/PuzzlePiece.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "support/StreetBench.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;

// The pointers refer to components still owned by the hierarchy under `root`, so callers finish
// with them before they destroy the block.
template <class T>
std::vector<T*> All(const GameObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    return found;
}

// A zone field must name a zone inside the same copy, with a trigger volume.
void ExpectZone(const platform::Ref<game::Trigger>& zone, const GameObject& block, const char* what) {
    // A fatal assertion returns from this helper only, so the calling test carries on with its
    // next check. It has to come first because the lines below dereference the zone.
    ASSERT_TRUE(zone) << what;
    EXPECT_TRUE(zone->gameObject().IsDescendantOf(block)) << what;
    auto* volume = zone->gameObject().GetComponent<platform::Collider>();
    ASSERT_NE(volume, nullptr) << what;
    EXPECT_TRUE(volume->isTrigger()) << what;
}

// Covers volumes that belong to a hazard but start switched off. The reference is asserted first,
// since the tag and active state are read through it.
void ExpectHazardVolume(const platform::Ref<GameObject>& volume, const char* what) {
    ASSERT_TRUE(volume) << what;
    EXPECT_EQ(volume->tag(), "enemy") << what;
    EXPECT_FALSE(volume->activeSelf()) << what << " is off until its hazard runs";
}

// GoogleTest builds a new fixture for each TEST_F, so no objects carry over from one test to
// another. `world` must stay declared before `bench`, whose initializer uses its scene.
class HazardBlocksTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    testing_support::StreetBench bench{world.scene()};
};

TEST_F(HazardBlocksTest, OneBlockOfEachKindEndingItsRoadAtItsNextPoint) {
    std::vector<std::string> names;
    for (const game::Block& block : content::HazardBlocks::List()) {
        ASSERT_NE(block.prefab, nullptr);
        names.push_back(block.prefab->name());
        // The copy stands away from the origin to prove that its next point moves with it. A point
        // 25 units into the block reads 125 in the world and 25 after the subtraction; one left
        // behind at 25 would give -75 and fail.
        GameObject& copy = world.scene().Instantiate(*block.prefab, glm::vec3(0, 0, 100));
        auto* piece = copy.GetComponent<game::PuzzlePiece>();
        ASSERT_NE(piece, nullptr) << block.prefab->name();
        ASSERT_TRUE(piece->next) << block.prefab->name();
        const glm::vec3 next = piece->next->transform().position() - glm::vec3(0, 0, 100);
        EXPECT_EQ(next.x, 0) << block.prefab->name();
        EXPECT_EQ(next.y, 0) << block.prefab->name();
        EXPECT_GE(next.z, 20) << block.prefab->name();
        EXPECT_LE(next.z, 30) << block.prefab->name();
        world.scene().Destroy(copy);
    }
    // adjacent_find compares neighbours only, so the names are sorted first to bring equal ones
    // together.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "two blocks of one name";
}

TEST_F(HazardBlocksTest, EveryZoneAndSceneFieldOfEveryHazardIsLinked) {
    // Counts the components visited, by type and across all blocks. A loop over an empty result
    // checks nothing and passes, so the comparison at the end is what notices a hazard that has
    // vanished from its block.
    std::map<std::string, int> listeners;
    for (const game::Block& block : content::HazardBlocks::List()) {
        GameObject& b = world.scene().Instantiate(*block.prefab);
        for (auto* s : All<game::Spawner>(b)) {
            ExpectZone(s->trigger, b, "Spawner.trigger");
            ExpectZone(s->trigger2, b, "Spawner.trigger2");
            // The pool must lie inside this copy; a reference to a pool elsewhere in the scene
            // would be set and still fail.
            EXPECT_TRUE(s->pooler && s->pooler->gameObject().IsDescendantOf(b)) << "its own pool";
            EXPECT_FALSE(s->prefabs.empty());
            ++listeners["Spawner"];
        }
        for (auto* s : All<game::CarSpawner>(b)) {
            ExpectZone(s->destroy_trig, b, "CarSpawner.destroy_trig");
            EXPECT_FALSE(s->car_prefabs.empty());
            ++listeners["CarSpawner"];
        }
        for (auto* c : All<game::CarCrash>(b)) {
            ExpectZone(c->trigger1, b, "CarCrash.trigger1");
            EXPECT_NE(c->car, nullptr);
            ++listeners["CarCrash"];
        }
        for (auto* t : All<game::TrafficLight>(b)) {
            ExpectZone(t->trigger1, b, "TrafficLight.trigger1");
            ++listeners["TrafficLight"];
        }
        for (auto* f : All<game::FallingSigns>(b)) {
            ExpectZone(f->trigger1, b, "FallingSigns.trigger1");
            EXPECT_TRUE(f->spawnPos);
            EXPECT_FALSE(f->Prefabs.empty());
            ++listeners["FallingSigns"];
        }
        for (auto* u : All<game::UnderContrction>(b)) {
            ExpectZone(u->trigger1, b, "UnderContrction.trigger1");
            ++listeners["UnderContrction"];
        }
        for (auto* h : All<game::Hammer>(b)) {
            ExpectZone(h->trigger1, b, "Hammer.trigger1");
            ExpectZone(h->trigger2, b, "Hammer.trigger2");
            EXPECT_TRUE(h->explosion);
            EXPECT_NE(h->gameObject().GetComponent<platform::Rigidbody>(), nullptr);
            ++listeners["Hammer"];
        }
        for (auto* g : All<game::Gangster>(b)) {
            ExpectZone(g->trigger1, b, "Gangster.trigger1");
            EXPECT_TRUE(g->waypoints);
            EXPECT_TRUE(g->anim);
            ++listeners["Gangster"];
        }
        for (auto* r : All<game::RandomSpawner>(b)) {
            ExpectZone(r->trigger1, b, "RandomSpawner.trigger1");
            // The minimum is asserted before the points are checked one by one, and a failure here
            // ends the whole test, not just this block.
            ASSERT_GE(r->spawnpoints.size(), 3u);
            for (auto& p : r->spawnpoints) EXPECT_TRUE(p);
            EXPECT_FALSE(r->prefab.empty());
            ++listeners["RandomSpawner"];
        }
        for (auto* r : All<game::RadomReverse>(b)) {
            ExpectZone(r->trigger, b, "RadomReverse.trigger");
            EXPECT_NE(r->gameObject().GetComponent<platform::Rigidbody>(), nullptr);
            ++listeners["RadomReverse"];
        }
        for (auto* h : All<game::FireHyrant>(b)) {
            ASSERT_TRUE(h->waterleak);
            // Addresses are compared because the effect must sit on the hydrant's own object; one
            // on a child object would be linked but still fail.
            EXPECT_EQ(&h->waterleak->gameObject(), &h->gameObject()) << "its stop is reported to the hydrant";
            ExpectHazardVolume(h->p_collider, "FireHyrant.p_collider");
            ++listeners["FireHyrant"];
        }
        for (auto* d : All<game::DrainPipe>(b)) {
            EXPECT_TRUE(d->water);
            ExpectHazardVolume(d->water_collider, "DrainPipe.water_collider");
            ++listeners["DrainPipe"];
        }
        for (auto* t : All<game::TreeCut>(b)) {
            EXPECT_TRUE(t->cutterAnim);
            ASSERT_TRUE(t->tree);
            EXPECT_NE(t->tree->GetComponent<platform::Rigidbody>(), nullptr);
            ++listeners["TreeCut"];
        }
        world.scene().Destroy(b);
    }
    // The maps must match exactly: a missing type, an additional one or a different count fails.
    // Adding a block that contains one of these hazards therefore means raising its number here.
    const std::map<std::string, int> expected{
        {"Spawner", 2},         {"CarSpawner", 2}, {"CarCrash", 1}, {"TrafficLight", 1},  {"FallingSigns", 1},
        {"UnderContrction", 1}, {"Hammer", 1},     {"Gangster", 1}, {"RandomSpawner", 1}, {"RadomReverse", 1},
        {"FireHyrant", 1},      {"DrainPipe", 1},  {"TreeCut", 1}};
    EXPECT_EQ(listeners, expected);
}

TEST_F(HazardBlocksTest, WhatHazardsMakeThemselvesBringsNoBodyOfItsOwn) {
    for (const platform::Prefab* made :
         {&content::StreetHazardBlocks::Sign(0), &content::StreetHazardBlocks::Sign(1),
          &content::StreetHazardBlocks::Chunk(), &content::TrafficBlocks::CrashCar()}) {
        GameObject& copy = world.scene().Instantiate(*made);
        // The search covers the copy's children as well, so a body or collider nested deeper in
        // the prefab also fails.
        EXPECT_TRUE(All<platform::Rigidbody>(copy).empty()) << made->name();
        EXPECT_TRUE(All<platform::Collider>(copy).empty()) << made->name();
        world.scene().Destroy(copy);
    }
}

TEST_F(HazardBlocksTest, TrafficDespawnZonesLieBeyondTheSidewalksWhereThePlayerNeverGoes) {
    for (const game::Block& block : content::HazardBlocks::List()) {
        GameObject& b = world.scene().Instantiate(*block.prefab);
        std::vector<platform::Ref<game::Trigger>> zones;
        for (auto* s : All<game::Spawner>(b)) zones.push_back(s->trigger2);
        for (auto* s : All<game::CarSpawner>(b)) zones.push_back(s->destroy_trig);
        for (auto& zone : zones) {
            auto* box = zone->gameObject().GetComponent<platform::BoxCollider>();
            ASSERT_NE(box, nullptr);
            // The absolute value lets one limit serve both sides of the road. A zone centred at x
            // = -12 and 4 wide has its near edge at 12 - 2 = 10, which passes; widened to 6 it
            // would reach 9 and fail.
            const float nearEdge = std::abs(zone->transform().position().x) - box->size().x / 2;
            EXPECT_GT(nearEdge, 9.5f) << block.prefab->name();
        }
        world.scene().Destroy(b);
    }
}

// Runs one block under real physics with the stand-in walking through once at the player's
// speed (it is never hit: only the hazards are under test).
class LiveBlock {
public:
    explicit LiveBlock(const platform::Prefab& block) : bench(world.scene()) {
        world.scene().Instantiate(block);
    }

    // Runs `seconds`, returning the most top-level objects named `name` seen at once.
    std::size_t Run(double seconds, const std::string& name = "") {
        std::size_t most = 0;
        // The end is set relative to the current game time, so a second call would continue the
        // same run instead of starting over.
        const double end = platform::Time::time() + seconds;
        while (platform::Time::time() < end) {
            if (bench.player->transform().position().z < 40) bench.Walk(4 * world.dt());
            world.Step();
            std::size_t count = 0;
            for (const auto& obj : world.scene().objects()) {
                // Children are left out so that a part sharing the name is not counted beside its
                // parent. Objects already marked for destruction are skipped too, or a piece on
                // its way out would be counted together with its replacement.
                count += (!obj->parent() && !obj->isDestroyPending() && obj->name() == name) ? 1 : 0;
            }
            most = std::max(most, count);
        }
        return most;
    }

    // Declared before `bench` because members are constructed in declaration order and `bench`
    // takes this world's scene.
    testing_support::TestWorld world;
    testing_support::StreetBench bench;
};

TEST(HazardBlocksLive, ZonesReportThroughPhysicsWhatTheirHazardsWaitFor) {
    struct Case {
        const platform::Prefab* block;
        const char* logLine;
    };
    // Each case pairs a block with a message that serves as evidence that its hazard was set off.
    // The texts have to agree with what the hazards log, odd spellings included.
    for (const Case& c : {Case{&content::TrafficBlocks::CarLane(), "Traffic"},
                          Case{&content::TrafficBlocks::Crash(), "Triffercrahsed"},
                          Case{&content::TrafficBlocks::Reverse(), "REVERSE"},
                          Case{&content::StreetHazardBlocks::Hydrant(), "System has stopped!"}}) {
        LiveBlock live(*c.block);
        live.Run(30);
        EXPECT_TRUE(live.world.Logged(c.logLine)) << c.block->name();
    }
}

TEST(HazardBlocksLive, PooledTrafficIsHandedBackByTheDespawnZones) {
    for (const platform::Prefab* block :
         {&content::TrafficBlocks::Crossing(), &content::TrafficBlocks::Construction(),
          &content::TrafficBlocks::CarLane()}) {
        LiveBlock live(*block);
        live.Run(40);
        int idle = 0;  // idle objects in every pool, the car pool's and the block's own
        for (const auto& obj : live.world.scene().objects()) {
            // Sums over the whole scene instead of the block's children, because the car pool is
            // not part of the block.
            if (auto* pool = obj->GetComponent<game::ObjPooler>()) idle += pool->poolAmount;
        }
        EXPECT_GT(idle, 0) << block->name();
    }
}

TEST(HazardBlocksLive, ASignComesToRestInItsZoneSoThereIsNeverMoreThanOne) {
    LiveBlock live(content::StreetHazardBlocks::Signs());
    // Equality checks both sides: two signs at any step give a peak of 2, and a block that never
    // drops one gives 0.
    EXPECT_EQ(live.Run(90, "Sign"), 1u);
}

TEST(HazardBlocksLive, DebrisIsRemovedSoOnlyAFewPiecesAreEverAbout) {
    LiveBlock live(content::StreetHazardBlocks::Debris());
    // The limit applies to pieces present at the same step, not to the total dropped over the 90
    // seconds.
    EXPECT_LE(live.Run(90, "Debris"), 6u);
}

}  // namespace
