/*
 * Builds binary streams piece by piece for the decoder tests, including broken ones. Each method
 * appends to one shared byte vector and returns the object, so a chain reads in stream order.
 * Nothing is checked: ids, counts and the order of records are up to the caller, which is what
 * lets a test write malformed input.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Hand-made MS-NRBF bytes for decoder tests: chain the pieces of a stream.
class NrbfBytes {
public:
    NrbfBytes& u8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    NrbfBytes& i32(std::int32_t v) {
        // Least significant byte first: -5 is written as FB FF FF FF. The cast to unsigned keeps
        // the shift free of sign extension.
        for (int s = 0; s < 32; s += 8)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> s));
        return *this;
    }
    NrbfBytes& str(const std::string& s) {
        auto n = static_cast<std::uint32_t>(s.size());
        // The length goes out in groups of seven bits, lowest first, with the top bit set while
        // more follow: 200 becomes C8 01. The loop tests at the end so that an empty string still
        // writes its single zero byte.
        do {
            const auto low = static_cast<std::uint8_t>(n & 0x7F);
            n >>= 7;
            bytes.push_back(n ? static_cast<std::uint8_t>(low | 0x80) : low);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    NrbfBytes& raw(std::initializer_list<std::uint8_t> more) {
        bytes.insert(bytes.end(), more);
        return *this;
    }
    NrbfBytes& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    // The default id matches the default library of objectClass, so most streams need not name it.
    NrbfBytes& library(std::int32_t id = 2) { return u8(12).i32(id).str("Lib"); }
    // ClassWithMembersAndTypes with members of BinaryType Object (no additional info).
    NrbfBytes& objectClass(std::int32_t id, const std::string& name, const std::vector<std::string>& members,
                           std::int32_t library = 2) {
        u8(5).i32(id).str(name).i32(static_cast<std::int32_t>(members.size()));
        for (const auto& m : members) str(m);
        // All names come first, then one type byte per member, then the library id. The values are
        // not written here: the caller appends one record per member afterwards.
        for (std::size_t i = 0; i < members.size(); ++i) u8(2);
        return i32(library);
    }
    NrbfBytes& string(std::int32_t id, const std::string& text) { return u8(6).i32(id).str(text); }
    NrbfBytes& ref(std::int32_t id) { return u8(9).i32(id); }
    NrbfBytes& null() { return u8(10); }
    NrbfBytes& end() { return u8(11); }

    std::vector<std::uint8_t> bytes;
};

}  // namespace testing_support
