/*
 * Checks that PngFile puts a picture's encoded bytes on disk unchanged, and that its status
 * reports a failure when the size, the folder or the device is wrong.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/PngFile.hpp"
#include "support/TempFolder.hpp"

namespace {

using platform::PngFile;

TEST(PngFile, WritesThePictureWholeOrSaysWhyNot) {
    // 4 by 3 pixels of 4 bytes each, 48 bytes in all.
    const std::vector<std::uint8_t> pixels(4 * 3 * 4, 200);
    testing_support::TempFolder temp;
    const std::string path = temp.File("shot.png");
    ASSERT_TRUE(PngFile::Write(path, 4, 3, pixels));
    const auto encoded = PngFile::Encode(4, 3, pixels);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(testing_support::TempFolder::Read(path), *encoded);
    EXPECT_EQ(std::vector<std::uint8_t>(encoded->begin(), encoded->begin() + 4),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));

    // Only some systems have this device, whose writes fail for lack of space.
    if (std::filesystem::exists("/dev/full")) {
        // A device that takes no bytes: an error, not a short file reported as written.
        const platform::Status full = PngFile::Write("/dev/full", 4, 3, pixels);
        EXPECT_FALSE(full);
        EXPECT_EQ(full.message(), "cannot write /dev/full: No space left on device");
    }
    // 5 by 3 would need 60 bytes, and 48 are given.
    EXPECT_EQ(PngFile::Write(path, 5, 3, pixels).message(), "the picture's pixels do not match its size");
    EXPECT_FALSE(PngFile::Write(temp.File("no/such/folder.png"), 4, 3, pixels));
}

}  // namespace
