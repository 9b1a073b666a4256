#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/NrbfDecoder.hpp"
#include "platform/storage/NrbfReader.hpp"

namespace platform {

// The record-by-record reading behind NrbfDecoder: one pass over the bytes, the objects that
// still await member values on an explicit stack. Used once per stream; borrows the bytes.
class NrbfParser {
public:
    NrbfParser(std::span<const std::uint8_t> bytes, const NrbfLimits& limits) : in_(bytes), limits_(limits) {}

    // Fills `graph` with every record up to MessageEnd; false with error() on anything malformed.
    bool Parse(NrbfGraph& graph);
    const std::string& error() const { return in_.error(); }

private:
    // An object whose member values or elements are still to come.
    struct Frame {
        std::size_t object = 0;  // index in graph.objects
        std::size_t count = 0;   // values it takes
        bool isArray = false;
        bool typed = false;  // false: every value is a whole record
        nrbf::BinaryType elementType = nrbf::BinaryType::Object;
        nrbf::PrimitiveType elementPrimitive = nrbf::PrimitiveType::None;
    };

    bool Header();
    bool ReadRecordType(std::uint8_t& type);
    bool TopLevelRecord(bool& ended);
    bool FillTopFrame();
    bool ValueRecord(Frame frame, std::size_t frameIndex);
    bool Append(std::size_t frameIndex, NrbfValue value);
    bool ObjectRecord(std::uint8_t type, std::int32_t& id, std::optional<Frame>& child);
    bool ClassRecord(std::uint8_t type, std::int32_t& id, std::optional<Frame>& child);
    bool ClassInfo(NrbfClass& type, std::int32_t& id);
    bool MemberTypeInfo(NrbfClass& type);
    bool AdditionalInfo(nrbf::BinaryType type, nrbf::PrimitiveType& primitive, std::string& className);
    bool BinaryArray(std::int32_t& id, std::optional<Frame>& child);
    bool SingleArray(std::uint8_t type, std::int32_t& id, std::optional<Frame>& child);
    bool PrimitiveElements(NrbfObject& array, nrbf::PrimitiveType type, std::size_t count);
    bool Primitive(nrbf::PrimitiveType type, NrbfValue& out);
    bool PrimitiveTypeByte(nrbf::PrimitiveType& out);
    bool Library();
    bool Count(std::int32_t raw, std::size_t& out, const char* what);
    bool ReserveValues(std::size_t count, std::size_t minBytesEach);
    bool AddObject(NrbfObject object);
    bool Push(Frame frame);

    NrbfReader in_;
    const NrbfLimits& limits_;
    NrbfGraph* graph_ = nullptr;
    std::vector<Frame> frames_;
    std::size_t records_ = 0;
    std::size_t values_ = 0;  // member values and elements so far
};

}  // namespace platform
