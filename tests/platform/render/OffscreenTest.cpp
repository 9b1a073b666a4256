/*
 * Renders whole scenes into offscreen surfaces and judges the result by pixels, by a decoded PNG
 * and by the renderer's frame counters. A test builds a Scene, draws it with a Renderer bound to a
 * surface, then reads the surface or lastFrame(), which describes the latest RenderFrame only.
 * Tests on the OffscreenTest fixture are skipped where no offscreen GL exists. Colour checks use
 * tolerances and pixel counts instead of exact images, so small differences in rasterising do not
 * fail them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <glm/gtc/matrix_transform.hpp>

#include "OffscreenFixture.hpp"
#include "StreetFixture.hpp"
#include "platform/core/Scene.hpp"
#include "platform/effects/ParticleEffect.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/OffscreenSurface.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace {

using namespace platform;
using render_test::OffscreenTest;

// Returns null after recording a failure that does not stop the test, since a gtest ASSERT cannot
// be used in a function that returns a value. Callers must therefore assert the pointer before
// using it.
std::unique_ptr<OffscreenSurface> MakeSurface(int width, int height) {
    auto surface = OffscreenSurface::Create(width, height);
    if (!surface) {
        ADD_FAILURE() << "no surface: " << surface.message();
        return nullptr;
    }
    return std::move(surface).value();
}

// Sums the differences of red, green and blue and ignores alpha. With colour {0, 255, 0} and
// tolerance 60, the pixel (20, 230, 10) differs by 20 + 25 + 10 = 55 and counts, while (30, 230,
// 10) differs by 65 and does not.
int CountNear(const std::vector<std::uint8_t>& rgba, glm::ivec3 colour, int tolerance) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const glm::ivec3 d = glm::abs(glm::ivec3(rgba[i], rgba[i + 1], rgba[i + 2]) - colour);
        n += d.x + d.y + d.z <= tolerance;
    }
    return n;
}

TEST_F(OffscreenTest, StreetSceneWritesARealPictureOfTheRequestedSize) {
    struct Size {
        int width, height;
    } sizes[] = {{270, 480}, {640, 360}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Scene scene;
        render_test::BuildStreet(scene);
        auto surface = MakeSurface(size.width, size.height);
        ASSERT_TRUE(surface);
        {
            // The renderer is destroyed at the end of this block, so the picture has to stay in
            // the surface without it.
            Renderer renderer(*surface);
            renderer.RenderFrame(scene);
        }
        const auto path = folder_ / "street.png";
        const platform::Status written = surface->WritePng(path.string());
        ASSERT_TRUE(written) << written.message();
        // Set the variable to a path prefix to keep the pictures for viewing. The width in the
        // name keeps the two sizes apart, as the temporary file itself is reused.
        if (const char* keep = std::getenv("JAYWALK_KEEP_PNG")) {
            std::filesystem::copy_file(path, std::string(keep) + "-" + std::to_string(size.width) + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        }

        int w = 0, h = 0, channels = 0;
        // The last argument makes stb deliver four bytes per pixel whatever the file holds, which
        // the index arithmetic below relies on.
        unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr) << "the PNG does not decode";
        EXPECT_EQ(w, size.width);
        EXPECT_EQ(h, size.height);
        std::set<std::uint32_t> colours;
        for (int i = 0; i < w * h; ++i) {
            colours.insert(pixels[i * 4] << 16 | pixels[i * 4 + 1] << 8 | pixels[i * 4 + 2]);
        }
        // Sky at the top, street at the bottom: shading, shadows, fog and edges give many shades.
        const auto at = [&](int x, int y) {
            const unsigned char* p = pixels + (y * w + x) * 4;
            return glm::ivec3(p[0], p[1], p[2]);
        };
        // Both colours are copied out here because the lambda reads the decoded buffer, which is
        // freed on the next line.
        const glm::ivec3 top = at(w / 2, 2), bottom = at(w / 2, h - 3);
        stbi_image_free(pixels);
        EXPECT_GT(colours.size(), 200u);
        EXPECT_GT(top.b, top.r) << "the sky is blue";
        EXPECT_LT(bottom.b, 120) << "the road is dark";
    }
}

TEST_F(OffscreenTest, SharedMeshesAndMaterialsAreBatched) {
    Scene scene;
    const int pairs = render_test::BuildStreet(scene, 40);  // 80 houses
    Renderer renderer(*probe_);
    renderer.RenderFrame(scene);
    const FrameStats& stats = renderer.lastFrame();
    EXPECT_LE(stats.batches, pairs);
    EXPECT_LE(stats.drawCalls, 2 * pairs) << "one draw per pair in the main pass and one in the shadow pass";
    // Without this lower bound a frame that drew nothing would meet both limits above.
    EXPECT_GT(stats.instances, 10);
}

// Does not use the fixture, so it also runs where GL is missing; even there the message has to
// speak of the size.
TEST(OffscreenSurfaceTest, BadSizeIsAClearError) {
    const auto surface = OffscreenSurface::Create(0, 100);
    EXPECT_FALSE(surface);
    EXPECT_NE(surface.message().find("size"), std::string::npos) << surface.message();
}

// A posed model draws its bones where the pose puts them; particles show as discs.
TEST_F(OffscreenTest, PosedModelsAndParticlesAreDrawn) {
    Scene scene;
    GameObject& eye = scene.CreateObject("camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.fogEnd = 0;  // no fog: colours stay pure
    camera.clearColor = {0, 0, 0, 1};
    eye.transform().SetPosition({0, 1, -6});
    GameObject& sun = scene.CreateObject("sun");
    auto& light = sun.AddComponent<DirectionalLight>();
    // Full white ambient light and no sun leave the vertex colours unshaded, so pure green can be
    // searched for.
    light.ambientSky = light.ambientGround = glm::vec3(1);
    light.intensity = 0;
    light.shadows = false;
    // Bone 1 is a green block left of centre at rest; the pose lifts it 2 units.
    auto mesh = MeshBuilder("figure")
                    .AddBox({1, 1, 1}, glm::mat4(1), {1, 1, 1, 1}, 0)
                    .AddBox({0.6f, 0.6f, 0.6f}, glm::translate(glm::mat4(1), {-1.5f, 0, 0}), {0, 1, 0, 1}, 1)
                    .Build();
    GameObject& figure = scene.CreateObject("figure");
    auto& skinned = figure.AddComponent<SkinnedMeshRenderer>(mesh, std::make_shared<Material>());
    figure.transform().SetPosition({0, 1, 0});

    // The fixture's 8 by 8 surface is too small to tell rows apart. The row arithmetic in greenIn
    // repeats the width of 160, so change both together.
    auto created = OffscreenSurface::Create(160, 160);
    ASSERT_TRUE(created) << created.message();
    const std::unique_ptr<OffscreenSurface> surface = std::move(created).value();
    Renderer renderer(*surface);
    auto frame = [&] {
        renderer.RenderFrame(scene);
        return surface->ReadPixels();
    };
    auto greenIn = [](const std::vector<std::uint8_t>& rgba, int rowFrom, int rowTo) {
        // Cuts out whole rows, top row first: rows 70 to 100 are bytes 44800 up to 64000.
        const std::vector<std::uint8_t> band(rgba.begin() + rowFrom * 160 * 4,
                                             rgba.begin() + rowTo * 160 * 4);
        return CountNear(band, {0, 255, 0}, 60);
    };
    const auto rest = frame();
    EXPECT_GT(greenIn(rest, 70, 100), 20) << "at rest the block is level with the body";
    // The matrix acts on the block where it was built, so its centre goes from (-1.5, 0, 0) to
    // (-1.5, 2, 0) in the model, which is height 3 in the world.
    skinned.SetPoseHook([](Pose& pose) { pose.bones[1] = glm::translate(glm::mat4(1), {0, 2, 0}); });
    const auto posed = frame();
    EXPECT_EQ(greenIn(posed, 70, 100), 0);
    EXPECT_GT(greenIn(posed, 0, 70), 20) << "posed, it is drawn higher";

    GameObject& sparks = scene.CreateObject("sparks");
    ParticleSettings settings;
    settings.emissionRate = 0;
    // With a rate of zero this burst of 40 is the only source of particles. They live far longer
    // than the 0.1 s tick, and equal start and end values keep size and colour fixed.
    settings.bursts = {{0.0f, 40}};
    settings.lifetime = 10;
    settings.startSpeed = 0.5f;
    settings.spreadAngle = 180;
    settings.startSize = settings.endSize = 0.6f;
    settings.startColour = settings.endColour = {1, 0, 1, 1};
    auto& effect = sparks.AddComponent<ParticleEffect>(settings);
    sparks.transform().SetPosition({0, 1, -2});
    // Adding the component must not start it. This frame also sets the baseline for the draw call
    // count read next.
    EXPECT_EQ(CountNear(frame(), {255, 0, 255}, 60), 0);
    const int callsBefore = renderer.lastFrame().drawCalls;
    effect.Play();
    scene.Tick(0.1f);
    ASSERT_FALSE(effect.particles().empty());
    EXPECT_GT(CountNear(frame(), {255, 0, 255}, 60), 100);
    EXPECT_EQ(renderer.lastFrame().drawCalls, callsBefore + 1) << "every particle in one draw";
}

}  // namespace
