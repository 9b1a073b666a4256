/*
 * Checks SaveCodec in both directions: fixture files must decode to known values, encoding must
 * give the same bytes as the fixtures, and every record of the shared table must survive a round
 * trip. Damaged input is made by editing the bytes of a fixture in memory, so that all but the
 * edited part stays valid. A failed decode gives an empty result whose message() holds the reason,
 * and several tests compare that text exactly.
 */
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

// Reads a file from the nrbf fixtures. A missing file fails the test by name but still returns an
// empty vector, so the caller goes on and its own decode check fails as well.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    const std::string path = testing_support::FixtureFile("nrbf/" + name);
    auto bytes = testing_support::TempFolder::Read(path);
    EXPECT_FALSE(bytes.empty()) << "missing fixture " << path;
    return bytes;
}

// The tail of a .NET assembly name. The encoders take the whole name as an argument, and it is
// part of the output, so it has to match the one inside the fixture.
const std::string kFixtureLibrary = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

TEST(SaveCodec, FixturesDecodeToTheirValues) {
    const auto level = SaveCodec::DecodeLevel(Fixture("level-7.fun"));
    ASSERT_TRUE(level) << level.message();
    EXPECT_EQ(level->level, 7);

    const auto fresh = SaveCodec::DecodeOutfit(Fixture("outfit-fresh.fun"));
    ASSERT_TRUE(fresh) << fresh.message();
    EXPECT_EQ(*fresh, game::CharactorData());

    const auto red = SaveCodec::DecodeOutfit(Fixture("outfit-red-of-3.fun"));
    ASSERT_TRUE(red) << red.message();
    EXPECT_EQ(*red, testing_support::Outfit({"default", "red", "blue"}, "red"));
}

// Written by .NET: a level record with a member the game does not know (a string[10] of nulls),
// and an outfit record with a null selection and null values.
TEST(SaveCodec, RecordsWithNullsKeepWhatTheyHold) {
    const auto level = SaveCodec::DecodeLevel(Fixture("level-37-names-10-nulls.fun"));
    ASSERT_TRUE(level) << level.message();
    EXPECT_EQ(level->level, 37);

    const auto outfit = SaveCodec::DecodeOutfit(Fixture("outfit-null-selected-null-values.fun"));
    ASSERT_TRUE(outfit) << outfit.message();
    // The null selection reads as "default", and a null value reads as its own key, since Outfit
    // stores each id as both key and value.
    EXPECT_EQ(*outfit, testing_support::Outfit({"default", "red"}, "default"));
}

TEST(SaveCodec, ANullKeyIsStillNone) {
    // The pair "red" -> null with its key string replaced by a null record.
    auto bytes = Fixture("outfit-null-selected-null-values.fun");
    // An NRBF string record: type 6, the object id 9 in four bytes with the lowest first, the
    // length 3, then the characters.
    const std::vector<std::uint8_t> red = {6, 9, 0, 0, 0, 3, 'r', 'e', 'd'};
    auto at = std::search(bytes.begin(), bytes.end(), red.begin(), red.end());
    ASSERT_NE(at, bytes.end());
    *at = 10;
    // The first byte has become 10, the one-byte null record, so the other eight of the nine bytes
    // must go or the reader would take them for the next record.
    bytes.erase(at + 1, at + static_cast<std::ptrdiff_t>(red.size()));
    EXPECT_EQ(SaveCodec::DecodeOutfit(bytes).message(), "dictionary pair is not a pair of strings");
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
        if (c.isLevel) {
            const auto back = SaveCodec::DecodeLevel(SaveCodec::EncodeLevel(c.level));
            ASSERT_TRUE(back) << back.message();
            EXPECT_EQ(back->level, c.level.level);
        } else {
            const auto back = SaveCodec::DecodeOutfit(SaveCodec::EncodeOutfit(c.outfit));
            ASSERT_TRUE(back) << back.message();
            EXPECT_EQ(*back, c.outfit);
        }
    }
}

TEST(SaveCodec, ARecordOfTheOtherKindIsNone) {
    // The fixture is a valid stream, so the decoder has to compare the class it finds and not just
    // whether the bytes can be read.
    EXPECT_EQ(SaveCodec::DecodeLevel(Fixture("outfit-fresh.fun")).message(),
              "the stream does not hold a Player_Data");
    EXPECT_EQ(SaveCodec::DecodeOutfit(Fixture("level-7.fun")).message(),
              "the stream does not hold a CharactorData");
}

// The reason reaches the log: a key from the file cannot start a line of its own there.
TEST(SaveCodec, ARepeatedKeyIsNamedEscaped) {
    auto bytes = Fixture("outfit-red-of-3.fun");
    // Both texts are a length byte of 3 and three characters, so one can replace the other without
    // moving any later byte.
    const std::string red = "\x03red", forged = "\x03r\nd";
    // Replaces every occurrence, not only the key. copy returns the position after the replaced
    // text, so the next search goes on from there.
    for (auto at = std::search(bytes.begin(), bytes.end(), red.begin(), red.end()); at != bytes.end();
         at = std::search(at, bytes.end(), red.begin(), red.end()))
        at = std::copy(forged.begin(), forged.end(), at);
    // Split in two because b is a hex digit: written as one literal, \x04b would be read as a
    // single escape.
    const std::string blue =
        "\x04"
        "blue";
    auto at = std::search(bytes.begin(), bytes.end(), blue.begin(), blue.end());
    ASSERT_NE(at, bytes.end());
    // Four bytes are copied over five. copy returns the position of the one left over, the e of
    // "blue", and erase removes it.
    bytes.erase(std::copy(forged.begin(), forged.end(), at));
    const auto outfit = SaveCodec::DecodeOutfit(bytes);
    EXPECT_EQ(outfit.message(), "dictionary key \"r\\nd\" appears twice");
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
    // "blue" took five bytes with its length and "red" takes four, so the byte at offset 4 is left
    // over and would break the rest of the stream.
    bytes.erase(at + 4);
    const auto outfit = SaveCodec::DecodeOutfit(bytes);
    EXPECT_FALSE(outfit);
    EXPECT_NE(outfit.message().find("twice"), std::string::npos) << outfit.message();
}

TEST(SaveCodec, DictionaryBucketsGrowAsDotNetGrowsThem) {
    // The bucket count is the smallest of 3, 7, 17, 37, 89, 197, 431 that holds the pairs: 4 no
    // longer fit in 3 and give 7, and 200 pass 197 and give 431. No pairs means no buckets.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 3}, {3, 3}, {4, 7}, {8, 17}, {20, 37}, {200, 431}};
    for (auto [count, buckets] : cases) {
        EXPECT_EQ(platform::NrbfStringDictionary::HashSizeAfter(count), buckets) << count << " pairs";
    }
}

}  // namespace
