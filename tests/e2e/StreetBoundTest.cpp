#include <gtest/gtest.h>

#include "content/StreetHazardBlocks.hpp"
#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"

namespace {

using e2e::GameRun;

// Takes the street away and drops a chunk in the same frame, as a hazard's routine may do while
// the game returns to the menu.
class DropAsTheStreetGoes : public platform::Component {
public:
    void OnUpdate() override {
        if (done) return;
        done = true;
        game::GameManager::_instance->Map->Reset();
        dropped = &scene().Instantiate(content::StreetHazardBlocks::Chunk(), glm::vec3(-2, 0.2f, 5));
    }
    bool done = false;
    platform::Ref<platform::GameObject> dropped;
};

// A sign or a chunk of debris lying on the road when its street is taken away goes with it, so
// the next street starts clear (also one dropped in the frame the street goes); one dropped while
// no street stands is left alone.
TEST(StreetBound, DroppedBodiesGoWithTheirStreet) {
    GameRun run;
    run.Start();
    run.RunPastStartUp();
    platform::Scene& scene = run.session().scene();
    platform::Ref<platform::GameObject> beforeStreet =
        &scene.Instantiate(content::StreetHazardBlocks::Sign(0));
    run.Step();
    run.StartLevel();
    platform::Ref<platform::GameObject> sign =
        &scene.Instantiate(content::StreetHazardBlocks::Sign(1), glm::vec3(0, 0.2f, 5));
    platform::Ref<platform::GameObject> chunk =
        &scene.Instantiate(content::StreetHazardBlocks::Chunk(), glm::vec3(2, 0.2f, 5));
    run.Step(30);
    ASSERT_TRUE(sign && chunk);

    auto& dropper = scene.CreateObject("Dropper").AddComponent<DropAsTheStreetGoes>();
    run.Step(3);
    ASSERT_TRUE(dropper.done);
    EXPECT_FALSE(sign);
    EXPECT_FALSE(chunk);
    EXPECT_FALSE(dropper.dropped);
    EXPECT_TRUE(beforeStreet);
}

}  // namespace
