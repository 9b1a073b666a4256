/*
 * Checks that a copy of a prefab made in the storage of a destroyed one shows no trace of its
 * earlier life. Car() builds a small tree whose Parts log their hooks into one shared list, and
 * Describe() turns a tree into text, so two copies can be compared by text and by hook order. The
 * world has to step after Instantiate, for the start hooks and first update, and after Destroy,
 * before the storage is free.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Scene.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;
using platform::Prefab;

// Shared by all Parts, so it shows the order of hooks across objects; clear it before each run
// that is to be compared.
std::vector<std::string> hooks;

// Records its hooks and carries fields that game code changes on a live copy.
class Part : public platform::Component {
public:
    explicit Part(int start) : count(start) {}
    void OnCreate() override { Record("create"); }
    void OnEnable() override { Record("enable"); }
    void OnStart() override { Record("start"); }
    // Counted instead of logged, which puts the number of frames lived into the text of
    // Describe().
    void OnUpdate() override { ++updates; }
    void OnDisable() override { Record("disable"); }
    void OnDestroy() override { Record("destroy"); }
    int count;
    int updates = 0;
    platform::Ref<GameObject> link;

private:
    void Record(const char* hook) { hooks.push_back(gameObject().name() + "." + hook); }
};

class Extra : public platform::Component {};

// Builds car > wheel > light with counts 1, 2 and 3. The static makes every call return the same
// Prefab object, which matters because storage is reused per template and not per name.
const Prefab& Car() {
    static const Prefab car("car", [](GameObject& root) {
        root.AddComponent<Part>(1);
        GameObject& wheel = root.scene().CreateObject("wheel", &root);
        wheel.transform().SetLocalPosition({1, 0, 0});
        // A reference from inside the copy to its own root, which Describe() prints as "car".
        wheel.AddComponent<Part>(2).link = root;
        root.scene().CreateObject("light", &wheel).AddComponent<Part>(3);
    });
    return car;
}

// Everything the game can see of a copy, as text.
std::string Describe(const GameObject& object) {
    std::string text = object.name() + "[" + object.tag() + (object.activeSelf() ? " on" : " off");
    const glm::vec3 p = object.transform().localPosition();
    const glm::vec3 s = object.transform().localScale();
    const glm::quat q = object.transform().localRotation();
    text += " p=" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    text += " s=" + std::to_string(s.x) + "," + std::to_string(s.y) + "," + std::to_string(s.z);
    text += " q=" + std::to_string(q.w) + "," + std::to_string(q.x) + "," + std::to_string(q.y) + "," +
            std::to_string(q.z);
    for (const auto& component : object.components()) {
        text += " ";
        if (const auto* part = dynamic_cast<const Part*>(component.get())) {
            // A dead or empty link prints "-", so a link left over from a destroyed copy would
            // change the text.
            text += "Part(" + std::to_string(part->count) + "," + std::to_string(part->updates) + "," +
                    (part->link ? part->link->name() : "-") + ")";
        } else if (dynamic_cast<const Extra*>(component.get())) {
            text += "Extra";
        } else {
            text += "?";
        }
    }
    // Children are described in order and nested in the brackets, so an extra, missing or
    // reordered child shows up too.
    for (const GameObject* child : object.children()) {
        text += ' ';
        text.append(Describe(*child));
    }
    text += ']';
    return text;
}

TEST(RecycleTest, ARecycledCopyIsIndistinguishableFromANewOne) {
    testing_support::TestWorld world;
    hooks.clear();
    GameObject& fresh = world.scene().Instantiate(Car(), {0, 0, 5});
    // The recycled copy gets one step as well before it is described, since the update count is
    // part of the text.
    world.Step();
    const std::string freshLooks = Describe(fresh);
    const std::vector<std::string> freshHooks = hooks;

    // Game code changes the copy every way it can, then destroys it.
    fresh.SetTag("Player");
    fresh.transform().SetLocalScale({2, 2, 2});
    fresh.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject* wheel = fresh.FindChild("wheel");
    wheel->GetComponent<Part>()->count = 99;
    wheel->AddComponent<Extra>();
    wheel->FindChild("light")->SetActive(false);
    world.scene().CreateObject("added", &fresh);
    const platform::Ref<GameObject> oldRoot(fresh);
    // Kept only to compare addresses; it must not be dereferenced once the object is destroyed.
    const GameObject* oldAddress = &fresh;
    world.Step(3);
    platform::Destroy(fresh);
    // Destruction waits for the end of the frame, so the reference goes dead only after this step.
    world.Step();
    ASSERT_FALSE(oldRoot);

    hooks.clear();
    GameObject& again = world.scene().Instantiate(Car(), {0, 0, 5});
    world.Step();
    EXPECT_EQ(&again, oldAddress) << "the storage of the destroyed copy is used again";
    EXPECT_FALSE(oldRoot) << "a reference to the old copy stays dead";
    EXPECT_EQ(Describe(again), freshLooks);
    EXPECT_EQ(hooks, freshHooks);
    EXPECT_TRUE(again.transform().position() == glm::vec3(0, 0, 5));
    // The wheel's local (1, 0, 0) plus the root's (0, 0, 5). With the old copy's scale of 2 and
    // quarter turn still in place it would be at (0, 0, 3).
    EXPECT_TRUE(again.FindChild("wheel")->transform().position() == glm::vec3(1, 0, 5));
    EXPECT_EQ(world.scene().Find("added"), nullptr);

    // A copy made while the recycled one lives is new storage and looks the same.
    GameObject& second = world.scene().Instantiate(Car(), {0, 0, 5});
    world.Step();
    EXPECT_NE(&second, &again);
    EXPECT_EQ(Describe(second), freshLooks);
}

TEST(RecycleTest, CopiesOfAnotherTemplateNeverTakeTheStorage) {
    testing_support::TestWorld world;
    const Prefab other("car", [](GameObject& root) { root.AddComponent<Extra>(); });  // same name
    GameObject& car = world.scene().Instantiate(Car());
    const GameObject* address = &car;
    platform::Destroy(car);
    world.Step();
    // Asked for while the car's storage is free, so only the template can be the reason it is not
    // taken. The last line shows that the storage was still waiting for the next car.
    GameObject& made = world.scene().Instantiate(other);
    EXPECT_NE(&made, address);
    EXPECT_EQ(Describe(made).find("Part"), std::string::npos);
    EXPECT_EQ(&world.scene().Instantiate(Car()), address);
}

}  // namespace
