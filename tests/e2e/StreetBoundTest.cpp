#include <gtest/gtest.h>

#include "content/StreetHazardBlocks.hpp"
#include "e2e/GameRun.hpp"
#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Scene.hpp"

namespace {

using e2e::GameRun;

// A sign or a chunk of debris lying on the road when its street is taken away goes with it, so
// the next street starts clear; one dropped while no street stands is left alone.
TEST(StreetBound, DroppedBodiesGoWithTheirStreet) {
    GameRun run;
    run.Start();
    run.RunPastStartUp();
    platform::Scene& scene = run.session().scene();
    platform::Ref<platform::GameObject> beforeStreet = &scene.Instantiate(content::StreetHazardBlocks::Sign(0));
    run.Step();
    run.StartLevel();
    platform::Ref<platform::GameObject> sign =
        &scene.Instantiate(content::StreetHazardBlocks::Sign(1), glm::vec3(0, 0.2f, 5));
    platform::Ref<platform::GameObject> chunk =
        &scene.Instantiate(content::StreetHazardBlocks::Chunk(), glm::vec3(2, 0.2f, 5));
    run.Step(30);
    ASSERT_TRUE(sign && chunk);

    game::GameManager::_instance->Map->Reset();
    run.Step(2);
    EXPECT_FALSE(sign);
    EXPECT_FALSE(chunk);
    EXPECT_TRUE(beforeStreet);
}

}  // namespace
