#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/ArtShowcase.hpp"
#include "content/HazardBlocks.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/OffscreenSurface.hpp"
#include "platform/render/Renderer.hpp"
#include "support/TempFolder.hpp"

namespace {

using platform::OffscreenSurface;

std::string Flat(std::string name) {
    for (char& c : name) c = c == ':' ? '-' : c;
    return name;
}

// Renders each showcase shot offscreen and checks it is a real, colourful picture. Set
// JAYWALK_ART_SHOWCASE to a folder to keep the pictures.
class ArtShowcaseTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ArtShowcaseTest, RendersAColourfulPicture) {
    if (GetParam().rfind("block:", 0) == 0 && !std::getenv("JAYWALK_ART_SHOWCASE"))
        GTEST_SKIP() << "block views only on request";
    auto created = OffscreenSurface::Create(540, 960);
    if (!created) GTEST_SKIP() << "no offscreen GL here: " << created.message();
    const std::unique_ptr<OffscreenSurface> surface = std::move(created).value();
    platform::Scene scene;
    art_test::BuildShowcase(scene, GetParam());
    scene.Tick(1.0f / 60);
    {
        platform::Renderer renderer(*surface);
        renderer.RenderFrame(scene);
    }
    const std::vector<std::uint8_t> pixels = surface->ReadPixels();
    ASSERT_EQ(pixels.size(), 540u * 960u * 4u);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < pixels.size(); i += 4 * 7) {
        colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    }
    // The blocks show whatever look their owners give them; the kit's own shots must be rich.
    if (GetParam().rfind("block:", 0) != 0) {
        EXPECT_GT(colours.size(), 500u) << "a flat picture";
    }
    testing_support::TempFolder folder;
    const char* keep = std::getenv("JAYWALK_ART_SHOWCASE");
    const std::string path = (keep ? std::string(keep) : folder.path()) + "/art-" + Flat(GetParam()) + ".png";
    const platform::Status written = surface->WritePng(path);
    ASSERT_TRUE(written) << written.message();
}

// The kit's own shots, then one view of every hazard block.
std::vector<std::string> Shots() {
    std::vector<std::string> shots{"street", "props", "site", "people"};
    for (const content::HazardBlock& row : content::HazardBlocks::Table())
        shots.push_back("block:" + row.prefab().name());
    return shots;
}

INSTANTIATE_TEST_SUITE_P(Shots, ArtShowcaseTest, ::testing::ValuesIn(Shots()), [](const auto& info) {
    std::string name;
    for (char c : info.param)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

}  // namespace
