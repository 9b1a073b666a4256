#include <gtest/gtest.h>

#include "e2e/GameRun.hpp"
#include "persistence/DataManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/RenderPoses.hpp"
#include "platform/storage/DataFolder.hpp"
#include "player/PlayerController.hpp"

namespace {

using e2e::GameRun;

// The player walks 50 steps a second; frames come at the screen's rate. Drawn as the renderer
// draws it, the walking player and the camera following it move forward in every frame, by the
// same amount each time, at every common rate.
TEST(SmoothWalk, ThePlayerAndTheCameraMoveOnInEveryFrameAtEveryFrameRate) {
    for (int fps : {30, 60, 90, 120}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        GameRun run;
        run.options().dt = 1.0f / static_cast<float>(fps);
        platform::DataFolder::SetCurrent(platform::DataFolder(run.folder()));
        game::DataManager::Save(game::Player_Data(6));  // a plain street: nothing stops the walk
        run.Start();
        run.RunPastStartUp();
        run.StartLevel();
        run.Hold();
        run.Run(1.2);  // the camera has swung round behind the player
        platform::Scene& scene = run.session().scene();
        auto& poses = platform::RenderPoses::Of(scene);
        const platform::GameObject& model = *game::PlayerController::_instance->model;
        const platform::Camera& camera = *platform::RenderList::Of(scene).cameras().front();
        auto drawnZ = [&] {
            poses.Prepare();
            return poses.DrawnMatrix(model)[3].z;
        };
        float lastPlayer = drawnZ(), lastCamera = camera.transform().position().z;
        const float perFrame = 4.0f / static_cast<float>(fps);
        for (int frame = 0; frame < fps; ++frame) {
            run.Step();
            const float player = drawnZ(), eye = camera.transform().position().z;
            EXPECT_NEAR(player - lastPlayer, perFrame, perFrame * 0.02f) << "frame " << frame;
            EXPECT_NEAR(eye - lastCamera, perFrame, perFrame * 0.02f) << "frame " << frame;
            lastPlayer = player;
            lastCamera = eye;
        }
    }
}

}  // namespace
