/*
 * These tests feed the decoder recorded fixtures and hand-made streams and check the resulting
 * graph, the errors and the limits. Decode returns a result that holds either a graph or a
 * message, and malformed input must end in the message. Objects in a graph refer to each other by
 * id, so the tests walk from the root with Member to get a value and Deref to follow it. Most
 * streams are chained with NrbfBytes, where the records after a class are its member values in
 * order.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "NrbfBytes.hpp"
#include "platform/storage/NrbfDecoder.hpp"
#include "support/FixtureFile.hpp"
#include "support/TempFolder.hpp"

namespace {

using platform::NrbfDecoder;
using platform::NrbfObject;
using platform::NrbfValue;
using testing_support::NrbfBytes;

std::vector<std::uint8_t> Fixture(const std::string& name) {
    const std::string path = testing_support::FixtureFile("nrbf/" + name);
    auto bytes = testing_support::TempFolder::Read(path);
    // EXPECT rather than ASSERT, because the fatal form cannot be used in a function that returns
    // a value. A missing fixture therefore goes on as an empty vector.
    EXPECT_FALSE(bytes.empty()) << "missing fixture " << path;
    return bytes;
}

TEST(NrbfDecoder, ReadsTheOutfitFixtureAsAGraph) {
    const auto result = NrbfDecoder::Decode(Fixture("outfit-red-of-3.fun"));
    ASSERT_TRUE(result.ok()) << result.message();
    const platform::NrbfGraph& graph = *result;
    const NrbfObject* root = graph.root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(graph.ClassOf(*root)->name, "CharactorData");
    EXPECT_EQ(graph.StringOf(*graph.Member(*root, "currentCharactorId")), "red");
    // Member gives a value, which for an object is a reference; Deref turns it into the object
    // itself, or null, so each result is checked before use.
    const NrbfObject* dictionary = graph.Deref(*graph.Member(*root, "ownedCharactors"));
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(graph.Member(*dictionary, "HashSize")->AsInt32(), 3);
    const NrbfObject* pairs = graph.Deref(*graph.Member(*dictionary, "KeyValuePairs"));
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->values.size(), 3u);
    const NrbfObject* third = graph.Deref(pairs->values[2]);
    EXPECT_EQ(graph.StringOf(*graph.Member(*third, "key")), "blue");    // through a ClassWithId
    EXPECT_EQ(graph.StringOf(*graph.Member(*third, "value")), "blue");  // a backward reference
}

TEST(NrbfDecoder, ReadsEveryKindOfRecordASerializerWrites) {
    NrbfBytes b;
    b.header().library();
    // The eight names here fix the order of the records that follow: the first one fills "sys",
    // the second "plain", and so on. Adding a member means adding its record at the same position.
    b.objectClass(1, "Everything", {"sys", "plain", "prims", "objs", "strs", "grid", "boxed", "late"});
    // sys: SystemClassWithMembers (no types: values are records)
    b.u8(2).i32(3).str("System.Thing").i32(1).str("x").u8(8).u8(8).i32(-5);
    // plain: ClassWithMembers with a MemberPrimitiveTyped Char
    b.u8(3).i32(4).str("Plain").i32(1).str("c").i32(2).u8(8).u8(3).raw({0xC3, 0xA9});
    // prims: ArraySinglePrimitive of three Int16
    b.u8(15).i32(5).i32(3).u8(7).raw({1, 0, 2, 0, 0xFF, 0xFF});
    // objs: ArraySingleObject with a run of nulls (13) and a Decimal
    b.u8(16).i32(6).i32(4).u8(13).u8(3).u8(8).u8(5).str("1.5");
    // strs: ArraySingleString with ObjectNullMultiple (14)
    b.u8(17).i32(7).i32(3).string(8, "a").u8(14).i32(2);
    // grid: BinaryArray rectangular 2x2 of Int32 with lower bounds
    b.u8(7).i32(9).u8(5).i32(2).i32(2).i32(2).i32(1).i32(1).u8(0).u8(8).i32(1).i32(2).i32(3).i32(4);
    // boxed: a library between records, then a Double
    b.library(10).u8(8).u8(6).raw({0, 0, 0, 0, 0, 0, 0xF8, 0x3F});
    // late: a forward reference to a string defined after the root
    b.ref(11);
    // Object 11 is referred to by "late" before it is defined, so references can only be resolved
    // once the whole stream is read.
    b.string(11, "later").end();

    const auto result = NrbfDecoder::Decode(b.bytes);
    ASSERT_TRUE(result.ok()) << result.message();
    const auto& g = *result;
    const NrbfObject& root = *g.root();
    EXPECT_EQ(g.Member(*g.Deref(*g.Member(root, "sys")), "x")->AsInt32(), -5);
    EXPECT_EQ(g.Member(*g.Deref(*g.Member(root, "plain")), "c")->text, "\xC3\xA9");
    const NrbfObject* prims = g.Deref(*g.Member(root, "prims"));
    ASSERT_EQ(prims->values.size(), 3u);
    // The third Int16 was written as FF FF, that is -1; bits holds the raw 16 bits without sign
    // extension.
    EXPECT_EQ(prims->values[2].bits, 0xFFFFu);
    const NrbfObject* objs = g.Deref(*g.Member(root, "objs"));
    // A run of three nulls is expanded to three elements, and the Decimal makes the fourth. It is
    // kept as text, as is the Char above.
    ASSERT_EQ(objs->values.size(), 4u);
    EXPECT_TRUE(objs->values[2].isNull());
    EXPECT_EQ(objs->values[3].text, "1.5");
    // One string plus a run of two nulls.
    EXPECT_EQ(g.Deref(*g.Member(root, "strs"))->values.size(), 3u);
    const NrbfObject* grid = g.Deref(*g.Member(root, "grid"));
    // Only the lengths of the two dimensions are compared, not the lower bounds. The elements lie
    // in one flat list, so the last of the 2x2 is at index 3.
    EXPECT_EQ(grid->lengths, (std::vector<std::int32_t>{2, 2}));
    EXPECT_EQ(grid->values[3].AsInt32(), 4);
    // These are the bits of the double 1.5, written above with the low byte first.
    EXPECT_EQ(g.Member(root, "boxed")->bits, 0x3FF8000000000000u);
    EXPECT_EQ(g.StringOf(*g.Member(root, "late")), "later");
}

// A stream whose root holds `depth` classes, each inside the one before.
std::vector<std::uint8_t> Nested(int depth) {
    NrbfBytes b;
    b.header().library();
    // Each class has one member whose value is the next record, so the next class lands inside it,
    // and the final null fills the innermost. The second class gets id 2, the same number as the
    // library, so object ids and library ids must be kept apart.
    for (int i = 0; i < depth; ++i) b.objectClass(i + 1, "Box", {"inner"});
    b.null().end();
    return b.bytes;
}

struct BadCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

std::vector<BadCase> BadCases() {
    auto level = Fixture("level-7.fun");
    // The record offset below holds only for this exact fixture, so another size yields an empty
    // list, which the test then reports as a failure.
    if (level.size() != 122) return {};
    auto record = [&](std::uint8_t type) {
        auto bytes = level;
        bytes[0x54] = type;  // the Player_Data class record
        return bytes;
    };
    NrbfBytes overLongPrefix, longerThanLeft, negativeLength, negativeMembers, duplicate, missing, cycle,
        bigArray, nullsOutside, unknownClass, badUtf8, version, tooManyNulls, primitiveString, endlessNulls;
    // Five bytes of seven bits each make 35 bits, more than a 32-bit length can hold.
    overLongPrefix.header().library().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).end();
    // The prefix promises 100 bytes, but only two and the end record follow.
    longerThanLeft.header().library().u8(6).i32(1).raw({100, 'a', 'b'}).end();
    negativeLength.header().u8(16).i32(1).i32(-1).end();
    negativeMembers.header().library().u8(5).i32(1).str("X").i32(-1).i32(2).end();
    duplicate.header().library().objectClass(1, "Pair", {"a", "b"}).string(3, "x").string(3, "y").end();
    missing.header().library().objectClass(1, "Holder", {"it"}).ref(99).end();
    // Object 1 points to object 3, which points back to object 1; both ids exist, so only the
    // cycle is wrong.
    cycle.header().library().objectClass(1, "A", {"next"}).ref(3).objectClass(3, "B", {"back"}).ref(1).end();
    // The array announces a million elements and the end record follows at once. A large count
    // alone is no error, as the 100000 elements in a later test show, as long as runs of nulls
    // fill it.
    bigArray.header().library().objectClass(1, "Holder", {"it"}).ref(3).u8(16).i32(3).i32(1000000).end();
    // The run of two would fill both members exactly; it is refused because such runs are allowed
    // in arrays only.
    nullsOutside.header().library().objectClass(1, "Pair", {"a", "b"}).u8(13).u8(2).end();
    unknownClass.header().library().u8(1).i32(1).i32(7).end();
    // C0 80 is an over-long encoding of the zero character, which UTF-8 forbids.
    badUtf8.header().library().u8(6).i32(1).raw({2, 0xC0, 0x80}).end();
    // The same as header(), except that the major version is 2 instead of 1.
    version.u8(0).i32(1).i32(-1).i32(2).i32(0).end();
    tooManyNulls.header().u8(16).i32(1).i32(2).u8(13).u8(3).end();
    primitiveString.header().u8(15).i32(1).i32(1).u8(18).u8(0).end();
    // Count and run agree, so nothing but the limit on values can stop this stream before it takes
    // up memory for two billion elements.
    endlessNulls.header().u8(16).i32(1).i32(INT32_MAX).u8(14).i32(INT32_MAX).end();
    std::vector<std::uint8_t> huge = level;
    // One byte over 1 MiB. The stream at the front is complete and bytes after its end are
    // ignored, so the size alone is the reason to refuse it.
    huge.resize((1 << 20) + 1);

    return {
        {"a wrong record byte (unknown)", record(19)},
        {"a remoting record", record(21)},
        {"a reference where an object must stand", record(9)},
        {"an over-long length prefix", overLongPrefix.bytes},
        {"a string longer than the bytes left", longerThanLeft.bytes},
        {"a negative array length", negativeLength.bytes},
        {"a negative member count", negativeMembers.bytes},
        {"a duplicate object id", duplicate.bytes},
        {"a reference to a missing object", missing.bytes},
        {"a reference cycle", cycle.bytes},
        {"an array longer than the bytes left", bigArray.bytes},
        {"nulls outside an array", nullsOutside.bytes},
        {"more nulls than elements", tooManyNulls.bytes},
        {"a run of nulls over the value limit", endlessNulls.bytes},
        {"a class id that names no earlier class", unknownClass.bytes},
        {"a string that is not UTF-8", badUtf8.bytes},
        {"an unknown format version", version.bytes},
        {"an array of a non-value primitive", primitiveString.bytes},
        {"records nested too deep", Nested(65)},
        {"a stream over 1 MiB", huge},
        {"nothing at all", {}},
    };
}

TEST(NrbfDecoder, EveryMalformedInputIsAnErrorValue) {
    ASSERT_FALSE(BadCases().empty());
    for (const BadCase& c : BadCases()) {
        const auto result = NrbfDecoder::Decode(c.bytes);
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_FALSE(result.message().empty()) << c.what;
    }
}

// Streams that .NET's reader takes: runs of nulls far longer than the bytes that follow them, and
// anything after MessageEnd, which that reader never looks at.
TEST(NrbfDecoder, ReadsNullRunsAndStopsAtTheEndOfTheStream) {
    const auto level = Fixture("level-7.fun");
    auto zeroAfter = level;
    zeroAfter.push_back(0);
    auto twice = level;
    twice.insert(twice.end(), level.begin(), level.end());
    NrbfBytes shortRun, longRun;
    shortRun.header().u8(17).i32(1).i32(10).u8(13).u8(10).end();
    // 99999 nulls and one string make up the 100000 elements.
    longRun.header().u8(16).i32(1).i32(100000).u8(14).i32(99999).string(2, "last").end();
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t rootValues;
    } cases[] = {
        {"a string[10] of nulls last in a level record", Fixture("level-37-names-10-nulls.fun"), 2},
        {"a string[10] of nulls as the root", shortRun.bytes, 10},
        {"100000 elements in a few bytes", longRun.bytes, 100000},
        {"a zero byte after the end", zeroAfter, 1},
        {"a second stream after the end", twice, 1},
    };
    for (const auto& c : cases) {
        const auto result = NrbfDecoder::Decode(c.bytes);
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.message();
        EXPECT_EQ(result->root()->values.size(), c.rootValues) << c.what;
    }
    const auto decoded = NrbfDecoder::Decode(longRun.bytes);
    const auto& run = decoded->root()->values;
    EXPECT_TRUE(run[99998].isNull());
    // The string record in the last place is stored as a reference to object 2, not as text in the
    // array.
    EXPECT_EQ(run[99999].kind, NrbfValue::Kind::Reference);
}

TEST(NrbfDecoder, ATruncationAtAnyByteIsAnError) {
    for (const char* name :
         {"level-7.fun", "outfit-fresh.fun", "outfit-red-of-3.fun", "level-37-names-10-nulls.fun"}) {
        const auto bytes = Fixture(name);
        ASSERT_TRUE(NrbfDecoder::Decode(bytes).ok()) << name;
        // Every shorter length is tried, from nothing to all but the last byte. This relies on
        // fixtures that stop right at their end record: with extra bytes behind it, the longest
        // cuts would decode.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const auto result = NrbfDecoder::Decode(std::span(bytes.data(), size));
            EXPECT_FALSE(result.ok()) << name << " cut to " << size << " bytes";
        }
    }
}

TEST(NrbfDecoder, NestingUpToTheLimitIsFine) {
    EXPECT_TRUE(NrbfDecoder::Decode(Nested(64)).ok()) << NrbfDecoder::Decode(Nested(64)).message();
    // 64 levels pass and 65 do not; the word in the message shows that depth was the cause and not
    // some other error.
    const auto deep = NrbfDecoder::Decode(Nested(65));
    EXPECT_NE(deep.message().find("nested"), std::string::npos) << deep.message();
}

TEST(NrbfDecoder, EveryLimitIsEnforced) {
    const auto outfit = Fixture("outfit-red-of-3.fun");  // 14 records, names of 226 bytes, depth 4
    ASSERT_TRUE(NrbfDecoder::Decode(outfit).ok());
    // Each case lowers one limit below what this fixture needs, such as 10 for its 14 records, and
    // leaves the others at their defaults, so a refusal can only come from that one.
    const std::pair<const char*, platform::NrbfLimits> cases[] = {
        {"bytes", {.maxBytes = 1000}}, {"string", {.maxString = 200}}, {"records", {.maxRecords = 10}},
        {"depth", {.maxDepth = 2}},    {"values", {.maxValues = 8}},   {"members", {.maxMembers = 3}},
    };
    for (const auto& [what, limits] : cases) {
        const auto result = NrbfDecoder::Decode(outfit, limits);
        EXPECT_FALSE(result.ok()) << what;
        EXPECT_FALSE(result.message().empty()) << what;
    }
}

TEST(NrbfDecoder, ErrorsSayWhereAndWhat) {
    NrbfBytes missing;
    missing.header().library().objectClass(1, "Holder", {"it"}).ref(99).end();
    EXPECT_EQ(NrbfDecoder::Decode(missing.bytes).message(), "object 1 refers to missing object 99");
    auto level = Fixture("level-7.fun");
    level.resize(level.size() - 3);
    // The cut leaves 119 bytes, and the last integer starts at byte 117. The message gives the
    // start of the field and its full width of 4, not the 2 bytes that are lacking.
    EXPECT_EQ(NrbfDecoder::Decode(level).message(), "byte 117: truncated (needs 4 more bytes)");
}

}  // namespace
