#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/OffscreenSurface.hpp"
#include "support/TempFolder.hpp"

namespace render_test {

// Skips the test where no offscreen GL can be had; gives it a small surface (probe_) and a
// temporary folder otherwise.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto probe = platform::OffscreenSurface::Create(8, 8);
        if (!probe) GTEST_SKIP() << "no offscreen GL in this environment (" << probe.message() << ")";
        probe_ = std::move(probe).value();
    }
    std::unique_ptr<platform::OffscreenSurface> probe_;
    testing_support::TempFolder temp_;
    std::filesystem::path folder_{temp_.path()};
};

}  // namespace render_test
