/*
 * Checks how SceneBatcher sorts a scene's renderers into batches of instances, a list of skinned
 * models and an ordered list of blended draws. Tests place objects, call Collect with an eye
 * frustum, a sun frustum and the eye's position, and then read the batcher. Instances seen by the
 * eye land in visible and those that throw shadows in casters, two lists that are filled
 * independently. The results describe the latest Collect, so it must run again after a change to
 * the scene.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/SceneBatcher.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace {

using namespace platform;

// An eye at the origin looking along +z, seeing 50 units; a shadow volume around z = 10.
class SceneBatcherTest : public ::testing::Test {
protected:
    // Either pointer may be null, which one test uses. The returned renderer lets a caller adjust
    // it before Collect.
    MeshRenderer& Place(glm::vec3 at, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material) {
        GameObject& o = scene.CreateObject("thing");
        o.transform().SetPosition(at);
        return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }
    void Collect() {
        const glm::mat4 view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
        const Frustum eye(glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 50.0f) * view);
        // The sun looks straight down from height 20, so +z serves as the up direction because +y
        // would be parallel to the view. The volume spans x from -5 to 5 and z from 5 to 15.
        const Frustum sun(glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, 0.1f, 40.0f) *
                          glm::lookAt(glm::vec3(0, 20, 10), glm::vec3(0, 0, 10), glm::vec3(0, 0, 1)));
        batcher.Collect(RenderList::Of(scene), eye, sun, glm::vec3(0));
    }
    // Counts instances over the batches; skinned models are kept elsewhere and are not included.
    std::size_t Visible() const {
        std::size_t n = 0;
        for (const DrawBatch* b : batcher.batches()) n += b->visible.size();
        return n;
    }
    std::size_t Casters() const {
        std::size_t n = 0;
        for (const DrawBatch* b : batcher.batches()) n += b->casters.size();
        return n;
    }

    Scene scene;
    SceneBatcher batcher;
    std::shared_ptr<const Mesh> box = MeshBuilder::Box({1, 1, 1});
    std::shared_ptr<const Mesh> post = MeshBuilder::Cylinder(0.2f, 3, 6);
    std::shared_ptr<Material> red = std::make_shared<Material>("red", glm::vec4(1, 0, 0, 1));
    // An alpha below 1 is what makes a material transparent here; the tests on blending and
    // shadows depend on it.
    std::shared_ptr<Material> glass = std::make_shared<Material>("glass", glm::vec4(1, 1, 1, 0.4f));
};

TEST_F(SceneBatcherTest, OneBatchPerMeshAndMaterialPair) {
    // Odd numbers get the box and even ones the post, 15 each, at z from 5 to 34 and so within the
    // 50 units the eye sees.
    for (int i = 0; i < 30; ++i) Place({0, 0, 5.0f + i}, i % 2 ? box : post, red);
    Place({1, 0, 8}, box, glass);
    Collect();
    ASSERT_EQ(batcher.batches().size(), 3u);
    EXPECT_EQ(Visible(), 31u);
    EXPECT_TRUE(batcher.batches().back()->material->transparent()) << "blended batches come last";
}

TEST_F(SceneBatcherTest, SeeThroughThingsComeLastFarthestFirstInAsFewRunsAsTheOrderAllows) {
    auto smoke = std::make_shared<Material>("smoke", glm::vec4(0.2f, 0.2f, 0.2f, 0.5f));
    // The distances are deliberately out of order, so the expected result cannot come from the
    // order of creation.
    for (float z : {10.0f, 40.0f, 35.0f}) Place({0, 0, z}, box, glass);
    Place({0.5f, 0, 20}, box, smoke);
    Place({0, 0, 15}, box, red);
    GameObject& ghost = scene.CreateObject("protected player");
    ghost.transform().SetPosition({-0.5f, 0, 25});
    ghost.AddComponent<SkinnedMeshRenderer>(box, glass);
    Collect();
    // Where each draw stands: a run's instances in order, or the posed model.
    std::vector<std::vector<float>> order;
    for (const BlendedDraw& d : batcher.blended()) {
        std::vector<float> zs;
        // A blended draw without a batch refers to a skinned model by index. Otherwise first and
        // count mark a run inside the batch's visible list, and the loop below checks batch again
        // so that it is not followed when null.
        if (!d.batch) zs.push_back(batcher.skinned()[d.skinned].model[3].z);
        for (std::size_t i = 0; d.batch && i < d.count; ++i) zs.push_back(d.batch->visible[d.first + i][3].z);
        order.push_back(zs);
    }
    // The glass boxes at 40 and 35 are neighbours in depth and share one run. The one at 10 needs
    // its own, because the posed model at 25 and the smoke at 20 have to be drawn in between. The
    // red box at 15 is opaque and does not appear.
    EXPECT_EQ(order, (std::vector<std::vector<float>>{{40, 35}, {25}, {20}, {10}}));
}

TEST_F(SceneBatcherTest, WhatTheEyeCannotSeeIsNotDrawn) {
    struct Case {
        const char* name;
        glm::vec3 at;
        bool seen;
    } cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"far to the side", {40, 0, 10}, false},
        {"past the far plane", {0, 0, 80}, false},
        {"straddling the edge of the view", {6.2f, 0, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene and batcher for each case keep the counts down to one object.
        Scene fresh;
        GameObject& o = fresh.CreateObject("thing");
        o.transform().SetPosition(c.at);
        o.AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}), red);
        const glm::mat4 view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
        SceneBatcher local;
        local.Collect(RenderList::Of(fresh),
                      Frustum(glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 50.0f) * view),
                      Frustum(glm::mat4(0)), glm::vec3(0));
        std::size_t seen = 0;
        for (const DrawBatch* b : local.batches()) seen += b->visible.size();
        EXPECT_EQ(seen, c.seen ? 1u : 0u);
        EXPECT_EQ(local.culled(), c.seen ? 0 : 1);
    }
}

TEST_F(SceneBatcherTest, ShadowCastersAreTheOpaqueOnesInTheSunsVolume) {
    Place({0, 0, 10}, box, red);                     // seen and in the shadow volume
    Place({0, 0, 30}, box, red);                     // seen, outside the shadow volume
    Place({0, 0, 11}, box, glass);                   // transparent: casts nothing
    Place({0, 0, 9}, box, red).castShadows = false;  // told not to
    Place({0, 0, -30}, box, red);                    // neither
    Collect();
    // Everything but the box behind the eye is seen: being transparent, outside the sun's volume
    // or told not to cast has no effect on visibility.
    EXPECT_EQ(Visible(), 4u);
    EXPECT_EQ(Casters(), 1u);
}

TEST_F(SceneBatcherTest, RenderersWithoutMeshOrMaterialAreSkipped) {
    Place({0, 0, 10}, nullptr, red);
    Place({0, 0, 10}, box, nullptr);
    Collect();
    // Stricter than counting instances: not even an empty batch may be made for them.
    EXPECT_TRUE(batcher.batches().empty());
}

TEST_F(SceneBatcherTest, SkinnedModelsAreDrawnOneByOneWithTheirPose) {
    GameObject& player = scene.CreateObject("player");
    player.transform().SetPosition({0, 0, 10});
    auto& skinned = player.AddComponent<SkinnedMeshRenderer>(box, red);
    int poses = 0;
    skinned.SetPoseHook([&](Pose&) { ++poses; });
    Collect();
    ASSERT_EQ(batcher.skinned().size(), 1u);
    EXPECT_TRUE(batcher.skinned()[0].visible);
    EXPECT_TRUE(batcher.skinned()[0].castsShadow);
    // The model is both visible and a caster, yet the hook runs once, so both uses share one
    // evaluated pose.
    EXPECT_EQ(poses, 1) << "posed once per frame";
    EXPECT_EQ(batcher.skinned()[0].model[3], glm::vec4(0, 0, 10, 1));
}

TEST_F(SceneBatcherTest, ASwappedMaterialMovesTheObjectToItsNewBatch) {
    MeshRenderer& r = Place({0, 0, 10}, box, red);
    Collect();
    r.SetMaterial(glass);
    // Same batcher as before: the red batch has lost its only instance and must no longer be
    // listed.
    Collect();
    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_EQ(batcher.batches()[0]->material, glass.get());
}

// The eye at the origin looks along +z; each stand-in takes over at its distance from the bounds.
TEST_F(SceneBatcherTest, StandInsTakeOverByDistanceFromTheEye) {
    const auto far = MeshBuilder::Box({1, 1, 1});
    const auto farther = MeshBuilder::Box({0.5f, 0.5f, 0.5f});
    struct Case {
        const char* name;
        float z;  // the unit box's centre; its near face is half a unit closer
        const Mesh* shown;
    } cases[] = {
        {"nearer than every stand-in", 10, box.get()},
        {"exactly at the first distance", 20.5f, far.get()},
        {"between the two", 30, far.get()},
        {"past the second", 40, farther.get()},
        {"past the point where it is hidden", 46, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene fresh;
        GameObject& o = fresh.CreateObject("row");
        o.transform().SetPosition({0, 0, c.z});
        auto& r = o.AddComponent<MeshRenderer>(box, red);
        // The mesh given to the component serves below the smallest distance, and a null mesh
        // means that nothing is drawn from there on.
        r.SetLods({{nullptr, 45}, {farther, 35}, {far, 20}});  // given out of order
        SceneBatcher local;
        // The eye is a default Frustum, so that distance and not the edge of the view decides what
        // is shown.
        local.Collect(RenderList::Of(fresh), Frustum(), Frustum(glm::mat4(0)), glm::vec3(0));
        std::vector<const Mesh*> shown;
        for (const DrawBatch* b : local.batches()) {
            if (!b->visible.empty()) shown.push_back(b->mesh.get());
        }
        if (c.shown) {
            EXPECT_EQ(shown, std::vector<const Mesh*>{c.shown});
        } else {
            EXPECT_TRUE(shown.empty());
        }
    }
}

TEST_F(SceneBatcherTest, TheShadowMeshIsDrawnOnlyIntoTheShadowMap) {
    const auto outline = MeshBuilder::Box({0.9f, 0.9f, 0.9f});
    // At z = 10 the box is in the view and in the sun's volume, so one renderer feeds two batches:
    // its own mesh for the eye and the outline for the shadow.
    Place({0, 0, 10}, box, red).SetShadowMesh(outline);
    Collect();
    ASSERT_EQ(batcher.batches().size(), 2u);
    for (const DrawBatch* b : batcher.batches()) {
        if (b->mesh == outline) {
            EXPECT_TRUE(b->visible.empty());
            EXPECT_EQ(b->casters.size(), 1u);
        } else {
            EXPECT_EQ(b->mesh, box);
            EXPECT_EQ(b->visible.size(), 1u);
            EXPECT_TRUE(b->casters.empty());
        }
    }
}

// A long row beside the view: its bounding sphere reaches into the view, its box does not.
TEST_F(SceneBatcherTest, LongMeshesAreCulledByTheirBox) {
    const auto row = MeshBuilder::Box({1, 1, 30});
    // The row spans z from -15 to 15 and starts at x = 13.5, while the view is only 8.7 wide to
    // each side at z = 15. A sphere around it has a radius of about 15 and would cross the view's
    // edge, some 12 units from the centre.
    Place({14, 0, 0}, row, red);
    Collect();
    EXPECT_EQ(Visible(), 0u);
    EXPECT_EQ(batcher.culled(), 1);
}

}  // namespace
