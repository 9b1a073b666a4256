#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/storage/NrbfTypes.hpp"

namespace platform {

// One member of a class record with member types.
struct NrbfMember {
    std::string name;
    nrbf::BinaryType type = nrbf::BinaryType::String;
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::None;  // Primitive, PrimitiveArray
    std::string className;                                      // SystemClass, Class
    std::int32_t libraryId = 0;                                 // Class
};

// Writes the records of an MS-NRBF stream the way .NET's BinaryFormatter lays them out: ids are
// handed out in one sequence shared by objects and libraries (value types take the negated
// number), equal strings are written once and referred to afterwards. The caller writes the
// records in stream order. Owns the bytes until Take().
class NrbfWriter {
public:
    // Writes the header, naming the root object that is id 1.
    NrbfWriter();

    std::int32_t NextId() { return ++lastId_; }
    std::int32_t NextValueTypeId() { return -(++lastId_); }

    void Library(std::int32_t id, std::string_view name);
    // SystemClassWithMembersAndTypes (libraryId 0) or ClassWithMembersAndTypes.
    void ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                  const std::vector<NrbfMember>& members, std::int32_t libraryId = 0);
    void ClassWithId(std::int32_t id, std::int32_t metadataId);
    // A BinaryArray of one rank whose elements are of a system class.
    void SystemClassArray(std::int32_t id, std::int32_t length, std::string_view elementClass);
    void Int32(std::int32_t value);  // a raw primitive member value
    void Reference(std::int32_t id);
    void Null();
    // A string member value: the string the first time, a reference to it afterwards.
    void StringValue(std::string_view text);
    void End();

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void Record(nrbf::RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void I32(std::int32_t value);
    void String(std::string_view text);

    std::vector<std::uint8_t> bytes_;
    std::int32_t lastId_ = 0;
    std::unordered_map<std::string, std::int32_t> strings_;
};

}  // namespace platform
