/*
 * Checks when components get their hooks, and what becomes of objects and references as things are
 * created, switched off and destroyed. Recorder components write each hook to the shared `calls`,
 * and most tests act on a three-level tree, step the world and compare the list. Creation and
 * enabling go from parent to child; disabling and destruction go from the deepest child up.
 * Destruction waits for the end of the frame, so tests step once before they expect an object to
 * be gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;
using platform::Scene;

std::vector<std::string> calls;

// Records every hook as "<object>.<hook>".
class Recorder : public platform::Component {
public:
    void OnCreate() override { Record("create"); }
    void OnEnable() override { Record("enable"); }
    void OnStart() override { Record("start"); }
    void OnUpdate() override { Record("update"); }
    void OnDisable() override { Record("disable"); }
    void OnDestroy() override { Record("destroy"); }

private:
    // Asks the object for its name in every hook, so the object must still be usable while
    // OnDestroy runs.
    void Record(const char* hook) { calls.push_back(gameObject().name() + "." + hook); }
};

// A chain, not a fan: root holds child, and child holds leaf. That makes parent-first and
// child-first orders easy to tell apart.
const platform::Prefab& Tree() {
    static const platform::Prefab tree("root", [](GameObject& root) {
        root.AddComponent<Recorder>();
        GameObject& child = root.scene().CreateObject("child", &root);
        child.AddComponent<Recorder>();
        root.scene().CreateObject("leaf", &child).AddComponent<Recorder>();
    });
    return tree;
}

class LifecycleTest : public ::testing::Test {
protected:
    // `calls` outlives each test, and destroying the previous test's world records hooks as well,
    // so the list has to be emptied here.
    void SetUp() override { calls.clear(); }
    testing_support::TestWorld world;
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    struct Case {
        const char* name;
        bool settleFirst;  // one frame and a cleared record before acting
        // A plain function pointer, so the lambdas in the table can't capture anything; they get
        // the scene and root passed in.
        void (*act)(Scene&, GameObject&);
        bool stepAfter;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"instantiate then one frame",
         false,
         [](Scene&, GameObject&) {},
         true,
         {"root.create", "root.enable", "child.create", "child.enable", "leaf.create", "leaf.enable",
          "root.start", "child.start", "leaf.start", "root.update", "child.update", "leaf.update"}},
        {"deactivate: children first, at once",
         true,
         [](Scene&, GameObject& root) { root.SetActive(false); },
         false,
         {"leaf.disable", "child.disable", "root.disable"}},
        {"destroy: children first, at the end of the frame",
         true,
         [](Scene& scene, GameObject& root) { scene.Destroy(root); },
         true,
         {"root.update", "child.update", "leaf.update", "leaf.disable", "leaf.destroy", "child.disable",
          "child.destroy", "root.disable", "root.destroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld local;
        // The world of the previous case was destroyed at the end of its round and recorded its
        // own hooks.
        calls.clear();
        GameObject& root = local.scene().Instantiate(Tree());
        if (c.settleFirst) {
            local.Step();
            calls.clear();
        }
        c.act(local.scene(), root);
        if (c.stepAfter) local.Step();
        // Compared while `local` is still alive, before its destruction adds more hooks.
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(LifecycleTest, ReactivationEnablesParentsFirstAndStartRunsOnce) {
    GameObject& root = world.scene().Instantiate(Tree());
    world.Step();
    root.SetActive(false);
    calls.clear();
    root.SetActive(true);
    world.Step();
    // No "start" here: it ran in the first frame and does not run again after switching off and
    // on.
    EXPECT_EQ(calls, (std::vector<std::string>{"root.enable", "child.enable", "leaf.enable", "root.update",
                                               "child.update", "leaf.update"}));
}

TEST_F(LifecycleTest, ComponentMadeInactiveStartsOnItsFirstActiveFrame) {
    GameObject& object = world.scene().CreateObject("late");
    object.SetActive(false);
    object.AddComponent<Recorder>();
    world.Step(3);
    // Creation does not wait for the object to become active, but enable, start and update do,
    // even over three frames.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.create"}));
    object.SetActive(true);
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"late.create", "late.enable", "late.start", "late.update"}));
}

// The tree is asked to go twice, and the leaf once more by itself although it already goes with
// its root. All three requests together must give one destroy per component.
TEST_F(LifecycleTest, DestroyIsDeferredAndHarmlessTwice) {
    GameObject& root = world.scene().Instantiate(Tree());
    platform::Ref<GameObject> rootRef(root);
    platform::Ref<GameObject> leafRef(root.FindDescendant("leaf"));
    world.Step();
    world.scene().Destroy(root);
    world.scene().Destroy(root);
    world.scene().Destroy(*leafRef);
    EXPECT_TRUE(rootRef) << "destruction waits for the end of the frame";
    // `root` can still be used here because the frame has not ended. After the step only the Refs
    // may be asked.
    EXPECT_TRUE(root.isDestroyPending());
    world.Step();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(leafRef);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "leaf.destroy"), 1);
    EXPECT_TRUE(world.scene().objects().empty());
}

TEST_F(LifecycleTest, DestroyingAChildDetachesItFromItsParent) {
    GameObject& root = world.scene().Instantiate(Tree());
    world.scene().Destroy(*root.FindChild("child"));
    world.Step();
    EXPECT_TRUE(root.children().empty());
    // Just the root is left, so the leaf went together with its parent.
    EXPECT_EQ(world.scene().objects().size(), 1u);
}

// A template whose component points at another object inside the same copy.
class Pointer : public platform::Component {
public:
    platform::Ref<GameObject> target;
    std::string seenAtCreate;
    // Keeps what the reference held at the time of the hook, because looking at `target` later
    // could not show whether it was set in time.
    void OnCreate() override { seenAtCreate = target ? target->name() : "nothing"; }
};

// The target is assigned after AddComponent has returned, so seeing "other" in OnCreate means that
// the hook waits until the template has been fully built.
TEST_F(LifecycleTest, TemplateReferencesPointInsideEachCopyAndAreWiredBeforeCreate) {
    const platform::Prefab prefab("pair", [](GameObject& root) {
        GameObject& other = root.scene().CreateObject("other", &root);
        root.AddComponent<Pointer>().target = other;
    });
    GameObject& a = world.scene().Instantiate(prefab, {1, 0, 0});
    GameObject& b = world.scene().Instantiate(prefab, {2, 0, 0});
    EXPECT_EQ(a.GetComponent<Pointer>()->target.get(), a.FindChild("other"));
    EXPECT_EQ(b.GetComponent<Pointer>()->target.get(), b.FindChild("other"));
    EXPECT_EQ(a.GetComponent<Pointer>()->seenAtCreate, "other");
    // The position given to Instantiate goes to the root; the child has no offset of its own and
    // so ends up at x 2 too.
    EXPECT_FLOAT_EQ(b.FindChild("other")->transform().position().x, 2.0f);
}

// No Destroy call and no further step: leaving the inner scope ends the world, and that alone must
// run the hooks, children first.
TEST_F(LifecycleTest, DestroyingTheSceneRunsDisableAndDestroy) {
    {
        testing_support::TestWorld local;
        local.scene().Instantiate(Tree());
        local.Step();
        calls.clear();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"leaf.disable", "leaf.destroy", "child.disable",
                                               "child.destroy", "root.disable", "root.destroy"}));
}

TEST_F(LifecycleTest, FindsComponentsAndObjects) {
    GameObject& root = world.scene().Instantiate(Tree());
    root.SetTag("Player");
    EXPECT_EQ(world.scene().FindWithTag("Player"), &root);
    EXPECT_EQ(world.scene().Find("leaf"), root.FindDescendant("leaf"));
    // Switching off the child switches off the leaf below it, though the leaf's own setting is not
    // touched.
    root.FindChild("child")->SetActive(false);
    EXPECT_EQ(world.scene().Find("leaf"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(root.GetComponentInChildren<Pointer>(), nullptr);
    std::vector<Recorder*> all;
    // With `true` inactive objects count too, which gives all three. The call below without it
    // finds only the root's component.
    root.GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 3u);
    all.clear();
    root.GetComponentsInChildren(all);
    EXPECT_EQ(all.size(), 1u);
}

}  // namespace

namespace {

// `object` must not be touched after the step; the Refs are the way to ask whether it still
// exists.
TEST(RefTest, ARefToADestroyedTargetTestsFalseEvenWhenItsSlotIsReused) {
    testing_support::TestWorld world;
    auto& object = world.scene().CreateObject("gone");
    platform::Ref<GameObject> objectRef(object);
    platform::Ref<Pointer> componentRef(object.AddComponent<Pointer>());
    platform::Destroy(object);
    world.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(objectRef.get(), nullptr);
    auto& next = world.scene().CreateObject("next");  // likely takes a freed slot
    // A new component of the same type gives the old component's slot a chance to be reused as
    // well. The old Refs must not take the newcomers for their targets.
    next.AddComponent<Pointer>();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(objectRef == nullptr);
}

}  // namespace
