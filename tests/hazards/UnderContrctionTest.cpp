/*
 * Checks how a building site reacts to its zone: an object tagged "enemy" that leaves gets a new
 * velocity along +x, at a random whole speed from 5 to 9. Reports are handed in directly and the
 * velocity is read back at once, without stepping the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "hazards/UnderContrction.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::TrigStatus;
using platform::GameObject;
using testing_support::HazardKit;

class UnderContrctionTest : public ::testing::Test {
protected:
    UnderContrctionTest() : kit(world.scene()) {
        zone = &kit.Zone("SiteEdge");
        site = &kit.Built<game::UnderContrction>("Site",
                                                 [this](game::UnderContrction& s) { s.trigger1 = zone; });
    }

    testing_support::TestWorld world;
    HazardKit kit;
    game::Trigger* zone = nullptr;
    game::UnderContrction* site = nullptr;
};

TEST_F(UnderContrctionTest, AHazardousBodyLeavingIsSentAlongPlusXAtFiveToNine) {
    // Collecting the speeds in a set checks both the range and that each value occurs. If the five
    // are equally likely, 60 draws miss one of them about 8 times in a million.
    std::set<int> speeds;
    for (int k = 0; k < 60; ++k) {
        GameObject& barrel = kit.Body("Barrel", "enemy");
        auto& body = *barrel.GetComponent<platform::Rigidbody>();
        body.SetVelocity(glm::vec3(0, -4, 3));
        HazardKit::Report(*zone, TrigStatus::exit, barrel);
        const glm::vec3 v = body.velocity();
        // The starting velocity has y and z parts, so zeros here show that it was replaced
        // entirely.
        EXPECT_EQ(v.y, 0);
        EXPECT_EQ(v.z, 0);
        EXPECT_EQ(v.x, std::round(v.x));
        speeds.insert(static_cast<int>(v.x));
    }
    EXPECT_EQ(speeds, (std::set<int>{5, 6, 7, 8, 9}));
}

TEST_F(UnderContrctionTest, EntriesPlainBodiesAndPartsOfABodyAreLeftAlone) {
    GameObject& entering = kit.Body("Barrel", "enemy");
    GameObject& plain = kit.Body("Crate", "Untagged");
    GameObject& owner = kit.Body("Cart");
    GameObject& part = kit.Object("Load", glm::vec3(0), "enemy");
    // The load carries the tag but has no body of its own. Unlike the traffic light, the site does
    // not push the parent's body instead.
    part.SetParent(&owner);
    struct Case {
        const char* what;
        TrigStatus status;
        GameObject* reported;
        GameObject* bodyOwner;
    };
    for (const Case& c : {Case{"entering", TrigStatus::enter, &entering, &entering},
                          Case{"not enemy", TrigStatus::exit, &plain, &plain},
                          Case{"part of a body", TrigStatus::exit, &part, &owner}}) {
        auto& body = *c.bodyOwner->GetComponent<platform::Rigidbody>();
        // A velocity other than zero lets the check notice a body that was stopped as well as one
        // that was pushed.
        body.SetVelocity(glm::vec3(0, 0, 1));
        HazardKit::Report(*zone, c.status, *c.reported);
        EXPECT_EQ(body.velocity(), glm::vec3(0, 0, 1)) << c.what;
    }
}

}  // namespace
