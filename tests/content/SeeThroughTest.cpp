#include <gtest/gtest.h>

#include <string>

#include "content/ArtCameraFollow.hpp"
#include "content/ArtKit.hpp"
#include "content/ArtSeeThrough.hpp"
#include "content/HazardLook.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "support/StreetBench.hpp"
#include "support/TestWorld.hpp"

namespace {

using platform::GameObject;

// The playing camera behind a stand-in player, a gantry like the hammer's (beam 11 up at z = 12)
// and a hammer head that a case puts where it likes, each fading when in the way.
struct Street {
    testing_support::TestWorld world;
    testing_support::StreetBench bench{world.scene()};
    GameObject* gantry = nullptr;
    GameObject* head = nullptr;

    Street() {
        GameObject& eye = world.scene().CreateObject("Camera");
        eye.AddComponent<platform::Camera>();
        eye.AddComponent<content::ArtCameraFollow>().target = bench.player;
        gantry = &world.scene().CreateObject("Frame");
        gantry->transform().SetPosition(glm::vec3(0, 0, 12));
        content::HazardLook::DrawGantry(*gantry, 11);
        head = &world.scene().CreateObject("HammerLook");
        content::HazardLook::Draw(*head, content::HazardLook::HammerHead());
        head->AddComponent<content::ArtSeeThrough>();
        world.Step();
    }
    // The player at z and the head at a place relative to the player, for long enough to fade.
    void Stand(float z, glm::vec3 headFromPlayer) {
        bench.player->transform().SetPosition(glm::vec3(0, 1, z));
        head->transform().SetPosition(glm::vec3(0, 1, z) + headFromPlayer);
        world.Run(2 * content::ArtSeeThrough::kFadeSeconds);
    }
    static float Opacity(GameObject& look) {
        return look.GetComponent<platform::MeshRenderer>()->material()->color.a;
    }
};

TEST(SeeThrough, WhatStandsBeforeTheCameraFadesAndComesBackOnceClear) {
    const glm::vec3 onTheRoadAhead(0, -0.25f, 15);
    struct Case {
        const char* what;
        float playerZ;
        glm::vec3 head;  // from the player
        bool gantryFaded, headFaded;
    } cases[] = {
        {"walking up to the frame", 0, onTheRoadAhead, false, false},
        {"the camera under the beam", 12 + 5.2f, onTheRoadAhead, true, false},
        {"the camera well past the frame", 30, onTheRoadAhead, false, false},
        {"the head thrown up past the camera", 30, {0, 6.5f, -3}, false, true},
        {"the head filling the top of the frame", 30, {0, 6, -1}, false, true},
        {"the head just before the player", 30, {0, 1.6f, -1.2f}, false, true},
        {"the head high above the street ahead", 30, {0, 8, 12}, false, false},
    };
    Street street;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        street.Stand(c.playerZ, c.head);
        EXPECT_EQ(Street::Opacity(*street.gantry) < 0.5f, c.gantryFaded);
        EXPECT_EQ(Street::Opacity(*street.head) < 0.5f, c.headFaded);
        // Opaque, a look is drawn with the one shared material, so it batches as before.
        if (!c.headFaded) {
            EXPECT_EQ(street.head->GetComponent<platform::MeshRenderer>()->material(),
                      content::ArtKit::Material());
        }
    }
}

TEST(SeeThrough, TheFadeTakesItsTimeEitherWay) {
    Street street;
    auto& fade = *street.head->GetComponent<content::ArtSeeThrough>();
    street.Stand(30, {0, 6.5f, -3});
    EXPECT_FLOAT_EQ(fade.opacity(), content::ArtSeeThrough::kFaded);
    street.head->transform().SetPosition(glm::vec3(0, 0.75f, 45));
    street.world.Run(content::ArtSeeThrough::kFadeSeconds / 2);
    EXPECT_GT(fade.opacity(), content::ArtSeeThrough::kFaded + 0.1f);
    EXPECT_LT(fade.opacity(), 0.9f) << "half-way back, not at once";
    street.world.Run(content::ArtSeeThrough::kFadeSeconds);
    EXPECT_FLOAT_EQ(fade.opacity(), 1);
}

}  // namespace
