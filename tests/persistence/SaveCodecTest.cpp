#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "SaveRecordTable.hpp"
#include "persistence/SaveCodec.hpp"
#include "platform/storage/NrbfStringDictionary.hpp"
#include "support/FixtureFile.hpp"
#include "support/TempFolder.hpp"

namespace {

using game::SaveCodec;

std::vector<std::uint8_t> Fixture(const std::string& name) {
    const std::string path = testing_support::FixtureFile("nrbf/" + name);
    auto bytes = testing_support::TempFolder::Read(path);
    EXPECT_FALSE(bytes.empty()) << "missing fixture " << path;
    return bytes;
}

const std::string kFixtureLibrary = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

TEST(SaveCodec, FixturesDecodeToTheirValues) {
    std::string error;
    const auto level = SaveCodec::DecodeLevel(Fixture("level-7.fun"), error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->level, 7);

    const auto fresh = SaveCodec::DecodeOutfit(Fixture("outfit-fresh.fun"), error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_EQ(*fresh, game::CharactorData());

    const auto red = SaveCodec::DecodeOutfit(Fixture("outfit-red-of-3.fun"), error);
    ASSERT_TRUE(red) << error;
    EXPECT_EQ(*red, testing_support::Outfit({"default", "red", "blue"}, "red"));
}

// Written by .NET: a level record with a member the game does not know (a string[10] of nulls),
// and an outfit record with a null selection and null values.
TEST(SaveCodec, RecordsWithNullsKeepWhatTheyHold) {
    std::string error;
    const auto level = SaveCodec::DecodeLevel(Fixture("level-37-names-10-nulls.fun"), error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->level, 37);

    const auto outfit = SaveCodec::DecodeOutfit(Fixture("outfit-null-selected-null-values.fun"), error);
    ASSERT_TRUE(outfit) << error;
    EXPECT_EQ(*outfit, testing_support::Outfit({"default", "red"}, "default"));
}

TEST(SaveCodec, ANullKeyIsStillNone) {
    // The pair "red" -> null with its key string replaced by a null record.
    auto bytes = Fixture("outfit-null-selected-null-values.fun");
    const std::vector<std::uint8_t> red = {6, 9, 0, 0, 0, 3, 'r', 'e', 'd'};
    auto at = std::search(bytes.begin(), bytes.end(), red.begin(), red.end());
    ASSERT_NE(at, bytes.end());
    *at = 10;
    bytes.erase(at + 1, at + static_cast<std::ptrdiff_t>(red.size()));
    std::string error;
    EXPECT_FALSE(SaveCodec::DecodeOutfit(bytes, error));
    EXPECT_EQ(error, "dictionary pair is not a pair of strings");
}

TEST(SaveCodec, WritesWhatTheReferenceSerializerWrites) {
    // Same records, same library names: the same bytes as the .NET-written files.
    EXPECT_EQ(SaveCodec::EncodeLevel(game::Player_Data(7), "oracle" + kFixtureLibrary),
              Fixture("level-7.fun"));
    EXPECT_EQ(SaveCodec::EncodeOutfit(game::CharactorData(), "fresh" + kFixtureLibrary),
              Fixture("outfit-fresh.fun"));
}

TEST(SaveCodec, EveryRecordOfTheTableRoundTrips) {
    for (const auto& c : testing_support::SaveRecordTable()) {
        SCOPED_TRACE(c.name);
        std::string error;
        if (c.isLevel) {
            const auto back = SaveCodec::DecodeLevel(SaveCodec::EncodeLevel(c.level), error);
            ASSERT_TRUE(back) << error;
            EXPECT_EQ(back->level, c.level.level);
        } else {
            const auto back = SaveCodec::DecodeOutfit(SaveCodec::EncodeOutfit(c.outfit), error);
            ASSERT_TRUE(back) << error;
            EXPECT_EQ(*back, c.outfit);
        }
    }
}

TEST(SaveCodec, ARecordOfTheOtherKindIsNone) {
    std::string error;
    EXPECT_FALSE(SaveCodec::DecodeLevel(Fixture("outfit-fresh.fun"), error));
    EXPECT_EQ(error, "the stream does not hold a Player_Data");
    EXPECT_FALSE(SaveCodec::DecodeOutfit(Fixture("level-7.fun"), error));
    EXPECT_EQ(error, "the stream does not hold a CharactorData");
}

TEST(SaveCodec, AnOutfitWithARepeatedKeyIsNone) {
    // Rename "blue" to "red" in place (same length prefix), so "red" is a key twice.
    auto bytes = Fixture("outfit-red-of-3.fun");
    const std::string blue =
        "\x04"
        "blue";
    auto at = std::search(bytes.begin(), bytes.end(), blue.begin(), blue.end());
    ASSERT_NE(at, bytes.end());
    const std::string red =
        "\x03"
        "red";
    std::copy(red.begin(), red.end(), at);
    bytes.erase(at + 4);
    std::string error;
    EXPECT_FALSE(SaveCodec::DecodeOutfit(bytes, error));
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
}

TEST(SaveCodec, DictionaryBucketsGrowAsDotNetGrowsThem) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 3}, {3, 3}, {4, 7}, {8, 17}, {20, 37}, {200, 431}};
    for (auto [count, buckets] : cases) {
        EXPECT_EQ(platform::NrbfStringDictionary::HashSizeAfter(count), buckets) << count << " pairs";
    }
}

}  // namespace
