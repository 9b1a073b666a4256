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
const NrbfObject* RootOfClass(const platform::NrbfDecodeResult& decoded, const char* className,
                              std::string& error) {
    if (!decoded.ok()) {
        error = decoded.error;
        return nullptr;
    }
    const NrbfObject* root = decoded.graph->root();
    const platform::NrbfClass* type = root ? decoded.graph->ClassOf(*root) : nullptr;
    if (!type || type->name != className) {
        error = std::string("the stream does not hold a ") + className;
        return nullptr;
    }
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
    const std::int32_t dictionaryId = out.NextId();
    out.Reference(dictionaryId);
    out.StringValue(record.currentCharactorId);
    platform::NrbfStringDictionary::Write(out, dictionaryId, record.ownedCharactors);
    out.End();
    return out.Take();
}

std::optional<Player_Data> SaveCodec::DecodeLevel(std::span<const std::uint8_t> bytes, std::string& error) {
    const auto decoded = platform::NrbfDecoder::Decode(bytes);
    const NrbfObject* root = RootOfClass(decoded, "Player_Data", error);
    if (!root) return std::nullopt;
    const platform::NrbfValue* level = decoded.graph->Member(*root, "level");
    const auto value = level ? level->AsInt32() : std::nullopt;
    if (!value) {
        error = "Player_Data has no 32-bit level";
        return std::nullopt;
    }
    return Player_Data(*value);
}

std::optional<CharactorData> SaveCodec::DecodeOutfit(std::span<const std::uint8_t> bytes,
                                                     std::string& error) {
    const auto decoded = platform::NrbfDecoder::Decode(bytes);
    const NrbfObject* root = RootOfClass(decoded, "CharactorData", error);
    if (!root) return std::nullopt;
    const NrbfGraph& graph = *decoded.graph;
    const platform::NrbfValue* owned = graph.Member(*root, "ownedCharactors");
    const platform::NrbfValue* current = graph.Member(*root, "currentCharactorId");
    // A null selection is the fresh record's, and a null value is its key: what the game stores
    // there anyway. Neither is a reason to lose the characters the player owns.
    auto selected = current ? graph.StringOf(*current) : std::nullopt;
    if (!selected && current && current->isNull()) selected = CharactorData().currentCharactorId;
    if (!owned || !selected) {
        error = "CharactorData lacks its owned characters or its selected one";
        return std::nullopt;
    }
    auto dictionary = platform::NrbfStringDictionary::Read(
        graph, *owned, error, platform::NrbfStringDictionary::NullValue::takesKey);
    if (!dictionary) return std::nullopt;
    CharactorData record;
    record.ownedCharactors = std::move(*dictionary);
    record.currentCharactorId = *selected;
    return record;
}

}  // namespace game
