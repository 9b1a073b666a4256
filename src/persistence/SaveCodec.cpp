/*
 * Turns each save record into a stream with one root object, and back. Encoding writes the
 * library, then the class record that refers to it, then the member values in the order the
 * members were declared. Decoding parses the whole stream first, checks the root's class with
 * RootOfClass and then looks the members up by name. The root points into the decoded graph, so
 * the graph has to stay alive while the root is used. A failure comes back as a status, never as a
 * partly filled record.
 */
#include "persistence/SaveCodec.hpp"

#include "platform/storage/NrbfDecoder.hpp"
#include "platform/storage/NrbfStringDictionary.hpp"
#include "platform/storage/NrbfWriter.hpp"

namespace game {

using platform::NrbfGraph;
using platform::NrbfMember;
using platform::NrbfObject;
using platform::NrbfWriter;
using platform::nrbf::BinaryType;
using platform::nrbf::PrimitiveType;

namespace {

// The root object of the stream when it is of the named class.
platform::Result<const NrbfObject*> RootOfClass(const platform::Result<NrbfGraph>& decoded,
                                                const char* className) {
    // A decoding error passes through with its own reason; an absent root or class gets the same
    // message as a wrong class.
    if (!decoded) return decoded.status();
    const NrbfObject* root = decoded->root();
    const platform::NrbfClass* type = root ? decoded->ClassOf(*root) : nullptr;
    if (!type || type->name != className)
        return platform::Status::Error(std::string("the stream does not hold a ") + className);
    return root;
}

}  // namespace

std::vector<std::uint8_t> SaveCodec::EncodeLevel(const Player_Data& record, const std::string& library) {
    NrbfWriter out;
    const std::int32_t libraryId = out.NextId();
    out.Library(libraryId, library);
    out.ClassWithMembersAndTypes(1, "Player_Data",
                                 {{"level", BinaryType::Primitive, PrimitiveType::Int32, "", 0}}, libraryId);
    out.Int32(record.level);
    out.End();
    return out.Take();
}

std::vector<std::uint8_t> SaveCodec::EncodeOutfit(const CharactorData& record, const std::string& library) {
    NrbfWriter out;
    const std::int32_t libraryId = out.NextId();
    out.Library(libraryId, library);
    const std::vector<NrbfMember> members = {
        {"ownedCharactors", BinaryType::SystemClass, PrimitiveType::None,
         platform::NrbfStringDictionary::ClassName(), 0},
        {"currentCharactorId", BinaryType::String, PrimitiveType::None, "", 0},
    };
    out.ClassWithMembersAndTypes(1, "CharactorData", members, libraryId);
    // The dictionary is written after the root's members, so its id is drawn first: the reference
    // here and the object written further down must carry the same number.
    const std::int32_t dictionaryId = out.NextId();
    out.Reference(dictionaryId);
    out.StringValue(record.currentCharactorId);
    platform::NrbfStringDictionary::Write(out, dictionaryId, record.ownedCharactors);
    out.End();
    return out.Take();
}

platform::Result<Player_Data> SaveCodec::DecodeLevel(std::span<const std::uint8_t> bytes) {
    const auto decoded = platform::NrbfDecoder::Decode(bytes);
    const auto root = RootOfClass(decoded, "Player_Data");
    if (!root) return root.status();
    const platform::NrbfValue* level = decoded->Member(**root, "level");
    // A missing member and one of another type both end as no value; any 32-bit number is
    // accepted, with no range check.
    const auto value = level ? level->AsInt32() : std::nullopt;
    if (!value) return platform::Status::Error("Player_Data has no 32-bit level");
    return Player_Data(*value);
}

platform::Result<CharactorData> SaveCodec::DecodeOutfit(std::span<const std::uint8_t> bytes) {
    const auto decoded = platform::NrbfDecoder::Decode(bytes);
    const auto root = RootOfClass(decoded, "CharactorData");
    if (!root) return root.status();
    const NrbfGraph& graph = *decoded;
    const platform::NrbfValue* owned = graph.Member(**root, "ownedCharactors");
    const platform::NrbfValue* current = graph.Member(**root, "currentCharactorId");
    // A null selection is the fresh record's, and a null value is its key: what the game stores
    // there anyway. Neither is a reason to lose the characters the player owns.
    auto selected = current ? graph.StringOf(*current) : std::nullopt;
    // An absent member is not a null one: null becomes "default", while absent leaves the
    // selection empty and fails in the next check.
    if (!selected && current && current->isNull()) selected = CharactorData().currentCharactorId;
    if (!owned || !selected)
        return platform::Status::Error("CharactorData lacks its owned characters or its selected one");
    auto dictionary = platform::NrbfStringDictionary::Read(
        graph, *owned, platform::NrbfStringDictionary::NullValue::takesKey);
    if (!dictionary) return dictionary.status();
    CharactorData record;
    // Replaces the whole dictionary, so the "default" entry the constructor added stays only if
    // the stream holds it too.
    record.ownedCharactors = std::move(*dictionary);
    record.currentCharactorId = *selected;
    return record;
}

}  // namespace game
