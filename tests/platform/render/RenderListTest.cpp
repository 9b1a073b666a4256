/*
 * Checks which renderers and cameras a scene's RenderList reports as objects are switched,
 * disabled and destroyed, and how a skinned renderer builds its pose. The list is fetched once and
 * asked again after each change, so it has to follow the scene by itself. No GL surface is needed.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace {

using namespace platform;

TEST(RenderListTest, HoldsOnlyEnabledRenderersOfActiveObjects) {
    Scene scene;
    auto mesh = MeshBuilder::Box({1, 1, 1});
    auto material = std::make_shared<Material>();
    GameObject& a = scene.CreateObject("a");
    auto& ra = a.AddComponent<MeshRenderer>(mesh, material);
    GameObject& b = scene.CreateObject("b");
    auto& rb = b.AddComponent<MeshRenderer>(mesh, material);
    RenderList& list = RenderList::Of(scene);
    EXPECT_EQ(list.meshes(), (std::vector<MeshRenderer*>{&ra, &rb}));

    a.SetActive(false);
    EXPECT_EQ(list.meshes(), (std::vector<MeshRenderer*>{&rb}));
    rb.SetEnabled(false);
    EXPECT_TRUE(list.meshes().empty());
    // Only the object is switched back on; rb was disabled as a component and stays out.
    a.SetActive(true);
    EXPECT_EQ(list.meshes(), (std::vector<MeshRenderer*>{&ra}));

    scene.Destroy(a);
    // Destruction is checked after a tick, not straight after the call to Destroy.
    scene.Tick(0.02f);
    EXPECT_TRUE(list.meshes().empty()) << "a destroyed renderer leaves the list";
}

TEST(RenderListTest, FirstEnabledCameraStaysFirst) {
    Scene scene;
    auto& first = scene.CreateObject("first").AddComponent<Camera>();
    auto& second = scene.CreateObject("second").AddComponent<Camera>();
    auto& third = scene.CreateObject("third").AddComponent<Camera>();
    second.SetEnabled(false);
    // The expected order is that of creation, with the disabled camera left out and no gap in its
    // place.
    EXPECT_EQ(RenderList::Of(scene).cameras(), (std::vector<Camera*>{&first, &third}));
}

TEST(SkinnedMeshRendererTest, PoseIsRestPoseThenTheHook) {
    Scene scene;
    auto& skinned = scene.CreateObject("player").AddComponent<SkinnedMeshRenderer>(
        MeshBuilder::Box({1, 1, 1}), std::make_shared<Material>());
    EXPECT_EQ(skinned.EvaluatePose().bones[3], glm::mat4(1.0f));
    int calls = 0;
    skinned.SetPoseHook([&](Pose& pose) {
        ++calls;
        EXPECT_EQ(pose.bones[3], glm::mat4(1.0f)) << "each frame starts from the rest pose";
        // Column 3 holds the translation. Were the pose kept between calls, this write would make
        // the second call fail the check above.
        pose.bones[3][3] = glm::vec4(0, 1, 0, 1);
    });
    skinned.EvaluatePose();
    EXPECT_EQ(skinned.EvaluatePose().bones[3][3], glm::vec4(0, 1, 0, 1));
    // The very first evaluation ran before the hook was set, so it is not counted.
    EXPECT_EQ(calls, 2);
}

}  // namespace
