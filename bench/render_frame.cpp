// One rendered frame of a large street: about 2,000 boxes in a few dozen mesh and material
// pairs, offscreen at 540x960 (Mesa). Measures the CPU time of the frame on the calling thread
// (Mesa's llvmpipe rasterises on its own threads), the draw calls, and the batching alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.hpp"
#include "flow/GameManager.hpp"
#include "level/MapCreator.hpp"
#include "persistence/DataManager.hpp"
#include "persistence/Player_Data.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/OffscreenSurface.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SceneBatcher.hpp"
#include "platform/storage/DataFolder.hpp"
#include "support/TempFolder.hpp"

namespace {

using namespace platform;

constexpr int kMeshes = 8;
constexpr int kMaterials = 5;
constexpr int kObjects = 2000;

// A street 600 units long: objects in rows on both sides and across, every one a box-built
// mesh out of 8, in one of 5 colours: 40 pairs.
void BuildLargeStreet(Scene& scene, bool overview) {
    std::vector<std::shared_ptr<const Mesh>> meshes;
    for (int m = 0; m < kMeshes; ++m) {
        MeshBuilder b("part " + std::to_string(m));
        b.AddBox({1.0f + 0.2f * m, 1.0f + 0.3f * m, 1.0f});
        if (m % 2) b.AddCylinder(0.3f, 0.3f, 1.5f, 8, glm::translate(glm::mat4(1), {0, 1.2f + 0.3f * m, 0}));
        meshes.push_back(b.Build());
    }
    std::vector<std::shared_ptr<Material>> materials;
    for (int c = 0; c < kMaterials; ++c) {
        materials.push_back(
            std::make_shared<Material>("colour " + std::to_string(c),
                                       glm::vec4(0.3f + 0.14f * c, 0.8f - 0.1f * c, 0.5f + 0.08f * c, 1)));
    }
    for (int i = 0; i < kObjects; ++i) {
        GameObject& o = scene.CreateObject("box");
        o.AddComponent<MeshRenderer>(meshes[i % kMeshes], materials[(i / kMeshes) % kMaterials]);
        const float side = (i % 4) - 1.5f;
        o.transform().SetPosition({side * 4.0f, 0.5f, static_cast<float>(i / 4) * 1.2f});
        o.transform().SetEulerAngles({0, static_cast<float>((i * 37) % 360), 0});
    }
    GameObject& eye = scene.CreateObject("camera");
    auto& camera = eye.AddComponent<Camera>();
    if (overview) {
        camera.farClip = 1000;
        camera.fogEnd = 0;
        eye.transform().SetPosition({0, 560, 300});
        eye.transform().SetEulerAngles({89, 0, 0});
    } else {
        eye.transform().SetPosition({0, 7, -8});
        eye.transform().SetEulerAngles({25, 0, 0});
    }
    GameObject& sun = scene.CreateObject("sun");
    sun.AddComponent<DirectionalLight>();
    sun.transform().SetEulerAngles({50, -30, 0});
}

// Per-frame figures summed over the timed frames; the counters report their means, the largest
// of any one frame, and the last frame's draw calls and batches.
struct FrameTotals {
    double prepareMs = 0;
    double triangles = 0;
    double shadowTriangles = 0;
    long frames = 0;
    FrameStats most;

    void Add(const FrameStats& stats) {
        prepareMs += stats.prepareMs;
        triangles += static_cast<double>(stats.triangles);
        shadowTriangles += static_cast<double>(stats.shadowTriangles);
        most.drawCalls = std::max(most.drawCalls, stats.drawCalls);
        most.triangles = std::max(most.triangles, stats.triangles);
        most.shadowTriangles = std::max(most.shadowTriangles, stats.shadowTriangles);
        ++frames;
    }
    void Report(benchmark::State& state, const FrameStats& last) const {
        const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
        state.counters["engine_ms"] = prepareMs / n;
        state.counters["triangles"] = triangles / n;
        state.counters["shadow_triangles"] = shadowTriangles / n;
        state.counters["draw_calls"] = last.drawCalls;
        state.counters["draw_calls_max"] = most.drawCalls;
        state.counters["triangles_max"] = static_cast<double>(most.triangles);
        state.counters["shadow_triangles_max"] = static_cast<double>(most.shadowTriangles);
        state.counters["batches"] = last.batches;
        state.counters["drawn"] = last.instances;
        state.counters["culled"] = last.culled;
    }
};

void BM_RenderFrame(benchmark::State& state) {
    Log::SetStdout(false);
    const bool overview = state.range(0) != 0;
    auto created = OffscreenSurface::Create(540, 960);
    if (!created) {
        state.SkipWithError(created.message().c_str());
        return;
    }
    Scene scene;
    BuildLargeStreet(scene, overview);
    Renderer renderer(**created);
    for (int i = 0; i < 5; ++i) renderer.RenderFrame(scene);  // meshes uploaded, buffers sized
    FrameTotals totals;
    for (auto _ : state) {
        renderer.RenderFrame(scene);
        totals.Add(renderer.lastFrame());
    }
    totals.Report(state, renderer.lastFrame());
}
BENCHMARK(BM_RenderFrame)->ArgName("overview")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The engine's own share: culling 2,000 objects and sorting them into batches, no GL.
void BM_CollectBatches(benchmark::State& state) {
    Log::SetStdout(false);
    Scene scene;
    BuildLargeStreet(scene, false);
    SceneBatcher batcher;
    const glm::mat4 view = glm::scale(glm::mat4(1), {-1, 1, 1}) *
                           glm::lookAt(glm::vec3(0, 7, -8), glm::vec3(0, 0, 20), glm::vec3(0, 1, 0));
    const Frustum frustum(glm::perspective(glm::radians(60.0f), 540.0f / 960.0f, 0.3f, 200.0f) * view);
    const Frustum shadow(glm::ortho(-25.0f, 25.0f, -25.0f, 25.0f, 0.1f, 100.0f) *
                         glm::lookAt(glm::vec3(10, 40, 0), glm::vec3(0, 0, 20), glm::vec3(0, 1, 0)));
    for (auto _ : state) {
        batcher.Collect(RenderList::Of(scene), frustum, shadow, glm::vec3(0, 7, -8));
        benchmark::DoNotOptimize(batcher.batches().data());
    }
    state.counters["batches"] = static_cast<double>(batcher.batches().size());
}
BENCHMARK(BM_CollectBatches)->Unit(benchmark::kMicrosecond);

// The real game on the level-60 street, drawn from the game's own camera with its screens on
// top: in the menu (camera still), or while the built-in player walks the street (the camera
// follows; the game's own ticks between frames are not timed).
void RenderGameStreet(benchmark::State& state, bool playing) {
    Log::SetStdout(false);
    const testing_support::TempFolder temp;
    const std::string& folder = temp.path();
    auto created = OffscreenSurface::Create(540, 960);
    if (!created) {
        state.SkipWithError(created.message().c_str());
        return;
    }
    {
        DataFolder::SetCurrent(DataFolder(folder));
        game::DataManager::Save(game::Player_Data(60));
        app::AppOptions options;
        options.headless = true;
        options.quiet = true;
        options.dataDir = folder;
        options.autoplay = playing;
        options.levels = 100000;
        app::GameSession session(options);
        if (const platform::Status started = session.Start(); !started) {
            state.SkipWithError(started.message().c_str());
            return;
        }
        auto& game = *game::GameManager::_instance;
        while (Time::time() < 6) session.Tick();  // start-up over, the menu is up
        if (!playing) {
            game.Map->create(60);
            session.Tick();
        } else {
            while (game.gameState() != game::GameState::play && Time::time() < 60) session.Tick();
            for (int i = 0; i < 120; ++i) session.Tick();  // two seconds into the street
        }
        Renderer renderer(**created);
        for (int i = 0; i < 5; ++i) renderer.RenderFrame(session.scene());
        FrameTotals totals;
        for (auto _ : state) {
            if (playing) {
                state.PauseTiming();
                session.Tick();
                state.ResumeTiming();
            }
            renderer.RenderFrame(session.scene());
            totals.Add(renderer.lastFrame());
        }
        totals.Report(state, renderer.lastFrame());
        state.counters["renderers"] = static_cast<double>(RenderList::Of(session.scene()).meshes().size());
    }
}

void BM_RenderGameStreet(benchmark::State& state) { RenderGameStreet(state, false); }
void BM_RenderGameStreetPlaying(benchmark::State& state) { RenderGameStreet(state, true); }
BENCHMARK(BM_RenderGameStreet)->Unit(benchmark::kMillisecond);
// Ten seconds of play, the same frames every run.
BENCHMARK(BM_RenderGameStreetPlaying)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
