#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "StreetFixture.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/OffscreenSurface.hpp"
#include "platform/render/Renderer.hpp"

namespace {

using namespace platform;

// A fresh folder per test: tests run in parallel.
std::filesystem::path TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jaywalk-render-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

std::unique_ptr<OffscreenSurface> SurfaceOrSkip(int width, int height) {
    std::string error;
    auto surface = OffscreenSurface::Create(width, height, error);
    if (!surface) ADD_FAILURE() << "no surface: " << error;
    return surface;
}

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        probe_ = OffscreenSurface::Create(8, 8, error);
        if (!probe_) GTEST_SKIP() << "no offscreen GL in this environment (" << error << ")";
        folder_ = TempFolder();
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    std::unique_ptr<OffscreenSurface> probe_;
    std::filesystem::path folder_;
};

TEST_F(OffscreenTest, StreetSceneWritesARealPictureOfTheRequestedSize) {
    struct Size {
        int width, height;
    } sizes[] = {{270, 480}, {640, 360}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Scene scene;
        render_test::BuildStreet(scene);
        auto surface = SurfaceOrSkip(size.width, size.height);
        ASSERT_TRUE(surface);
        {
            Renderer renderer(*surface);
            renderer.RenderFrame(scene);
        }
        const auto path = folder_ / "street.png";
        std::string error;
        ASSERT_TRUE(surface->WritePng(path.string(), error)) << error;
        if (const char* keep = std::getenv("JAYWALK_KEEP_PNG")) {
            std::filesystem::copy_file(path, std::string(keep) + "-" + std::to_string(size.width) + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        }

        int w = 0, h = 0, channels = 0;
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
    EXPECT_GT(stats.instances, 10);
}

TEST(OffscreenSurfaceTest, BadSizeIsAClearError) {
    std::string error;
    EXPECT_EQ(OffscreenSurface::Create(0, 100, error), nullptr);
    EXPECT_NE(error.find("size"), std::string::npos) << error;
}

}  // namespace
