/*
 * Appends records to one growing byte buffer, each starting with its record type byte. Callers
 * combine the methods: a class or array record announces what follows, and the value calls after
 * it must supply exactly that. Nothing here checks the order or the count. Ids come from a single
 * counter, which StringValue also draws on, so the order of calls decides the numbering.
 */
#include "platform/storage/NrbfWriter.hpp"

namespace platform {

using nrbf::BinaryType;
using nrbf::RecordType;

NrbfWriter::NrbfWriter() {
    Record(RecordType::SerializationHeader);
    // The first id drawn is 1, so the caller's root object must use 1 without drawing it again.
    I32(NextId());  // the root
    I32(-1);        // no headers
    I32(1);         // format 1.0
    I32(0);
}

void NrbfWriter::I32(std::int32_t value) {
    const auto raw = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(raw >> shift));
}

void NrbfWriter::String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Writes seven bits at a time, lowest first, with the high bit set while more follow: 300
    // becomes AC 02. The do-while gives an empty string its single zero byte.
    do {
        std::uint8_t low = length & 0x7F;
        length >>= 7;
        Byte(length ? static_cast<std::uint8_t>(low | 0x80) : low);
    } while (length);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void NrbfWriter::Library(std::int32_t id, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    I32(id);
    String(name);
}

void NrbfWriter::ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                          const std::vector<NrbfMember>& members, std::int32_t libraryId) {
    Record(libraryId ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
    I32(id);
    String(name);
    I32(static_cast<std::int32_t>(members.size()));
    // Names, type bytes and extra type details form three separate runs, so members cannot be
    // written one at a time.
    for (const NrbfMember& member : members) String(member.name);
    for (const NrbfMember& member : members) Byte(static_cast<std::uint8_t>(member.type));
    for (const NrbfMember& member : members) {
        switch (member.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(static_cast<std::uint8_t>(member.primitive));
                break;
            case BinaryType::SystemClass:
                String(member.className);
                break;
            case BinaryType::Class:
                String(member.className);
                I32(member.libraryId);
                break;
            default:
                break;
        }
    }
    // The library id closes the record, and only the variant chosen above for a non-zero id has
    // this field.
    if (libraryId) I32(libraryId);
}

// `metadataId` must name an earlier record that carried the class's members; the values then
// follow in that layout.
void NrbfWriter::ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Record(RecordType::ClassWithId);
    I32(id);
    I32(metadataId);
}

// A Single array stores no lower bounds, so the length is followed directly by the element type.
// The caller writes the elements next.
void NrbfWriter::SystemClassArray(std::int32_t id, std::int32_t length, std::string_view elementClass) {
    Record(RecordType::BinaryArray);
    I32(id);
    Byte(static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single));
    I32(1);  // rank
    I32(length);
    Byte(static_cast<std::uint8_t>(BinaryType::SystemClass));
    String(elementClass);
}

// No record type byte is written, so the class record must have declared this member as a
// primitive.
void NrbfWriter::Int32(std::int32_t value) { I32(value); }

// The target may come later in the stream, as with the dictionary's comparer and pair array.
void NrbfWriter::Reference(std::int32_t id) {
    Record(RecordType::MemberReference);
    I32(id);
}

void NrbfWriter::Null() { Record(RecordType::ObjectNull); }

void NrbfWriter::StringValue(std::string_view text) {
    // Inserts 0 as a placeholder so one lookup both tests for the string and reserves its slot;
    // the real id is filled in below. Writing "a" twice gives one string record and then a
    // reference to its id.
    const auto [found, isNew] = strings_.try_emplace(std::string(text), 0);
    if (!isNew) {
        Reference(found->second);
        return;
    }
    found->second = NextId();
    Record(RecordType::BinaryObjectString);
    I32(found->second);
    String(text);
}

void NrbfWriter::End() { Record(RecordType::MessageEnd); }

}  // namespace platform
