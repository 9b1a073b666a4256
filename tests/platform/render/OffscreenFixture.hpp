#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/OffscreenSurface.hpp"

namespace render_test {

// A fresh folder per test: tests run in parallel.
inline std::filesystem::path TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jaywalk-render-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

// Skips the test where no offscreen GL can be had; gives it a small surface (probe_) and a
// temporary folder otherwise.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        probe_ = platform::OffscreenSurface::Create(8, 8, error);
        if (!probe_) GTEST_SKIP() << "no offscreen GL in this environment (" << error << ")";
        folder_ = TempFolder();
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    std::unique_ptr<platform::OffscreenSurface> probe_;
    std::filesystem::path folder_;
};

}  // namespace render_test
