/*
 * Checks how game::ObjPooler lends out objects and takes them back. GetObj reuses an idle object
 * or copies a template, DestoryObj returns one, and the object moves between the "use" and "pool"
 * containers while inUse and poolAmount keep count. The fixture steps the world once first,
 * because those containers must exist before a request. Most tests call the pool directly; the
 * last one lets physics carry bodies into its trigger volume.
 */
#include <gtest/gtest.h>

#include "level/ObjPooler.hpp"
#include "level/spawn_ref.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "support/HazardKit.hpp"
#include "support/TestWorld.hpp"

namespace {

using game::ObjPooler;
using platform::GameObject;
using testing_support::HazardKit;

// A pool with its containers ready, and one-template lists for cars and buses. The lists hold
// pointers to the prefab members, which are declared before them and so are built first.
class ObjPoolerTest : public ::testing::Test {
protected:
    ObjPoolerTest() : kit(world.scene()) {
        pool = &kit.Object("CarPool").AddComponent<ObjPooler>();
        world.Step();  // the containers come before the first frame
    }

    testing_support::TestWorld world;
    HazardKit kit;
    ObjPooler* pool = nullptr;
    platform::Prefab car = HazardKit::BoxTemplate("Car");
    platform::Prefab bus = HazardKit::BoxTemplate("Bus");
    std::vector<const platform::Prefab*> cars{&car};
    std::vector<const platform::Prefab*> buses{&bus};
};

TEST_F(ObjPoolerTest, MakesUseThenPoolContainersUnderItsOwnObject) {
    const auto& kids = pool->gameObject().children();
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0]->name(), "use");
    EXPECT_EQ(kids[1]->name(), "pool");
    EXPECT_EQ(pool->inuse_parent.get(), kids[0]);
    EXPECT_EQ(pool->pool_parent.get(), kids[1]);
}

TEST_F(ObjPoolerTest, FirstRequestMakesAnInactiveMarkedCopyUnderUseAndLogsIt) {
    GameObject* obj = pool->GetObj(cars);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name(), "Car");
    // Copies come out inactive so that the caller can place them before they take part in the
    // scene; the tests switch them on themselves.
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(obj->parent(), pool->inuse_parent.get());
    EXPECT_NE(obj->GetComponent<game::spawn_ref>(), nullptr);
    EXPECT_EQ(obj->transform().position(), glm::vec3(0));
    EXPECT_EQ(world.LogTexts(), std::vector<std::string>{"OBJCar"});
    // poolAmount counts idle objects only, so an object that goes straight out leaves it at 0.
    EXPECT_EQ(pool->poolAmount, 0);
    ASSERT_EQ(pool->inUse.size(), 1u);
    EXPECT_EQ(pool->inUse.front().get(), obj);
}

TEST_F(ObjPoolerTest, RecyclesLastInFirstOutWithoutLogging) {
    GameObject* a = pool->GetObj(cars);
    GameObject* b = pool->GetObj(cars);
    GameObject* c = pool->GetObj(cars);
    for (GameObject* obj : {a, b, c}) obj->SetActive(true);
    // Handed back in the order a, b, c, so c is the most recent and has to come out first.
    for (GameObject* obj : {a, b, c}) pool->DestoryObj(*obj);
    EXPECT_EQ(pool->poolAmount, 3);
    EXPECT_TRUE(pool->inUse.empty());
    for (GameObject* obj : {a, b, c}) {
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->parent(), pool->pool_parent.get());
    }
    platform::Log::ClearCaptured();
    struct Step {
        GameObject* expected;
        int amountAfter;
    };
    // Three idle objects go down to 2, 1 and 0 as c, b and a leave. A queue would give a first and
    // fail on the first step.
    for (const Step& step : {Step{c, 2}, Step{b, 1}, Step{a, 0}}) {
        GameObject* got = pool->GetObj(cars);
        EXPECT_EQ(got, step.expected);
        EXPECT_FALSE(got->activeSelf());
        EXPECT_EQ(got->parent(), pool->inuse_parent.get());
        EXPECT_EQ(pool->poolAmount, step.amountAfter);
        // The newest loan sits at the front of inUse.
        EXPECT_EQ(pool->inUse.front().get(), got);
    }
    // The log line belongs to making a copy; reuse writes none, which lets other tests tell the
    // two apart.
    EXPECT_TRUE(world.LogTexts().empty());
}

TEST_F(ObjPoolerTest, ARecycledRequestIgnoresItsTemplateList) {
    GameObject* car1 = pool->GetObj(cars);
    pool->DestoryObj(*car1);
    // The list names only the bus, yet the idle car comes out: templates matter only when the pool
    // has nothing idle. Callers that need a certain kind therefore need a pool of their own for
    // it.
    GameObject* got = pool->GetObj(buses);
    EXPECT_EQ(got, car1);
    EXPECT_EQ(got->name(), "Car");
}

TEST_F(ObjPoolerTest, HandingBackAnIdleObjectAgainIsIgnored) {
    GameObject* obj = pool->GetObj(cars);
    pool->DestoryObj(*obj);
    // Were the second return counted, poolAmount would be 2 and the same object would go to two
    // callers, which the requests below would show.
    pool->DestoryObj(*obj);
    EXPECT_EQ(pool->poolAmount, 1);
    GameObject* first = pool->GetObj(cars);
    GameObject* second = pool->GetObj(cars);
    EXPECT_EQ(first, obj);
    EXPECT_NE(second, obj) << "one object handed out twice";
}

TEST_F(ObjPoolerTest, ObjectsItDidNotHandOutStayWhereTheyAre) {
    ObjPooler& other = kit.Object("OtherPool").AddComponent<ObjPooler>();
    // The second pool also needs a frame to make its containers before it can lend anything.
    world.Step();
    GameObject* foreign = other.GetObj(cars);
    foreign->SetActive(true);
    GameObject* mine = pool->GetObj(cars);
    mine->SetActive(true);
    GameObject& part = kit.Object("Wheel");
    // The wheel hangs under a lent object but was not lent itself, so returning it must not pull
    // it off the car.
    part.SetParent(mine);
    GameObject& stranger = kit.Object("Stranger");

    struct Case {
        const char* what;
        GameObject* obj;
        GameObject* parent;
    };
    for (const Case& c : {Case{"another pool's object", foreign, other.inuse_parent.get()},
                          Case{"a part of a pooled object", &part, mine},
                          Case{"an object from no pool", &stranger, nullptr}}) {
        pool->DestoryObj(*c.obj);
        EXPECT_TRUE(c.obj->activeSelf()) << c.what;
        EXPECT_EQ(c.obj->parent(), c.parent) << c.what;
    }
    EXPECT_EQ(pool->poolAmount, 0);
    // The one entry left is mine, which was not handed back.
    EXPECT_EQ(pool->inUse.size(), 1u);
}

TEST_F(ObjPoolerTest, AnObjectDestroyedElsewhereIsNeverHandedOutAgain) {
    // A hazard may destroy a pooled car that drove through its zone.
    GameObject* kept = pool->GetObj(cars);
    GameObject* doomed = pool->GetObj(cars);
    pool->DestoryObj(*kept);
    // Returned last, doomed is next in line, so the pool has to pass over it once it is destroyed.
    pool->DestoryObj(*doomed);
    platform::Destroy(*doomed);
    world.Step();
    GameObject* first = pool->GetObj(cars);
    EXPECT_EQ(first, kept);
    // With kept gone the count is 0 and not 1: the destroyed object does not linger as an idle
    // one.
    EXPECT_EQ(pool->poolAmount, 0);
    platform::Log::ClearCaptured();
    GameObject* fresh = pool->GetObj(cars);
    EXPECT_NE(fresh, nullptr);
    // The log line is the proof here. An address may be used again after destruction, so comparing
    // pointers with doomed would settle nothing.
    EXPECT_EQ(world.LogTexts(), std::vector<std::string>{"OBJCar"}) << "a new copy, not the destroyed one";
}

TEST_F(ObjPoolerTest, AnEmptyPoolDrawsItsTemplateAtRandom) {
    std::vector<const platform::Prefab*> both{&car, &bus};
    int carCount = 0;
    int busCount = 0;
    // Nothing is handed back, so the pool stays empty and each of the 200 requests draws a
    // template. An even draw gives about 100 of each, and a count of 60 or less is very unlikely
    // by chance.
    for (int i = 0; i < 200; ++i) {
        GameObject* obj = pool->GetObj(both);
        (obj->name() == "Car" ? carCount : busCount) += 1;
    }
    EXPECT_GT(carCount, 60);
    EXPECT_GT(busCount, 60);
}

TEST_F(ObjPoolerTest, SpawnRegularActivatesAtTheMarkersPose) {
    GameObject& marker = kit.Object("Marker", glm::vec3(3, 1, 7));
    marker.transform().SetLocalEulerAngles(glm::vec3(0, 90, 0));
    GameObject* obj = pool->SpawnRegular(marker, cars);
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->activeInHierarchy());
    EXPECT_NEAR(glm::distance(obj->transform().position(), glm::vec3(3, 1, 7)), 0, 1e-5);
    // A quaternion and its negative stand for the same turn, so the dot product may be 1 or -1;
    // the absolute value accepts both.
    EXPECT_NEAR(glm::abs(glm::dot(obj->transform().localRotation(), marker.transform().localRotation())), 1,
                1e-5);
}

TEST_F(ObjPoolerTest, ItsVolumeTakesBackOnlyMarkedBodies) {
    GameObject* car1 = pool->GetObj(cars);
    car1->SetActive(true);
    auto& carCollider = car1->AddComponent<platform::BoxCollider>();
    GameObject& plain = kit.Body("Plain");
    auto& plainCollider = plain.AddComponent<platform::BoxCollider>();
    platform::Log::ClearCaptured();

    // Calls the handler directly with a collider, so this test covers the choice of bodies without
    // depending on physics.
    pool->OnTriggerEnter(plainCollider);
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_EQ(plain.parent(), nullptr);
    EXPECT_TRUE(world.LogTexts().empty());

    pool->OnTriggerEnter(carCollider);
    EXPECT_FALSE(car1->activeSelf());
    EXPECT_EQ(car1->parent(), pool->pool_parent.get());
    // "found" is logged for the marked car alone; the captured log was still empty after the plain
    // body.
    EXPECT_EQ(world.LogTexts(), std::vector<std::string>{"found"});
    EXPECT_EQ(pool->poolAmount, 1);
}

// Builds its own world instead of using the fixture, because the pool object needs a trigger
// collider from the start.
TEST(ObjPoolerVolume, BodiesDrivingIntoTheVolumeAreTakenBackOnlyWhenMarked) {
    testing_support::TestWorld world;
    HazardKit kit(world.scene());
    GameObject& poolObject = kit.Object("CarPool", glm::vec3(0, 0, 0));
    auto& pool = poolObject.AddComponent<ObjPooler>();
    // A trigger lets bodies pass through, so the unmarked truck can drive on instead of being
    // stopped.
    poolObject.AddComponent<platform::BoxCollider>(glm::vec3(4, 10, 40), glm::vec3(30, 5, 0))
        .SetTrigger(true);
    world.Step();
    const platform::Prefab car("Car", [](GameObject& root) {
        // There is no floor in this scene; without gravity the car keeps its height on the way to
        // the volume.
        root.AddComponent<platform::Rigidbody>().SetUseGravity(false);
        root.AddComponent<platform::BoxCollider>(glm::vec3(1.8f, 0.8f, 4));
    });
    GameObject* marked = pool.GetObj({&car});
    marked->SetActive(true);
    // The two bodies drive side by side at z -5 and 5, far enough apart not to touch, with boxes 4
    // long.
    marked->transform().SetPosition(glm::vec3(20, 1, -5));
    marked->GetComponent<platform::Rigidbody>()->SetVelocity(glm::vec3(10, 0, 0));
    GameObject& plain = kit.Body("Truck", "enemy", glm::vec3(20, 1, 5));
    plain.AddComponent<platform::BoxCollider>(glm::vec3(1.8f, 0.8f, 4));
    plain.GetComponent<platform::Rigidbody>()->SetVelocity(glm::vec3(10, 0, 0));
    platform::Log::ClearCaptured();
    // From x = 20 at speed 10 a body reaches the volume's centre at x = 30 after 1 s and would be
    // at 35 after 1.5 s, so the truck ends well past 30.
    world.Run(1.5);
    EXPECT_FALSE(marked->activeSelf());
    EXPECT_EQ(marked->parent(), pool.pool_parent.get());
    EXPECT_EQ(world.LogTexts(), std::vector<std::string>{"found"});
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_GT(plain.transform().position().x, 30) << "it drove on through";
}

}  // namespace
