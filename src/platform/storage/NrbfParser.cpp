/*
 * Reads the record stream in one forward pass and fills the graph with objects, classes and
 * libraries. An object whose values are still to come gets a frame on frames_, and Parse keeps
 * filling the innermost frame until it is complete, so nesting uses that stack and not recursion.
 * Methods return false on failure, with the reason set in in_, and their callers pass this
 * straight up. The record and value counts run over the whole stream and are not reset, so a
 * parser serves one Parse.
 */
#include "platform/storage/NrbfParser.hpp"

namespace platform {

using nrbf::BinaryArrayType;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

namespace {

// Raw bytes are compared as numbers, so an unknown record type can be reported by its value.
constexpr std::uint8_t Byte(RecordType type) { return static_cast<std::uint8_t>(type); }
constexpr std::int32_t kMaxRank = 32;

}  // namespace

// Open frames come before top-level records, so an end record in the middle of an object is not
// taken as the end: it reaches ObjectRecord and fails there. After a failure the graph may be
// partly filled.
bool NrbfParser::Parse(NrbfGraph& graph) {
    graph_ = &graph;
    if (!Header()) return false;
    bool ended = false;
    while (!ended) {
        if (!frames_.empty()) {
            if (!FillTopFrame()) return false;
        } else if (!TopLevelRecord(ended)) {
            return false;
        }
    }
    // Whatever follows MessageEnd is not part of the stream; .NET's reader never looks at it.
    return true;
}

bool NrbfParser::Header() {
    std::uint8_t type = 0;
    if (!ReadRecordType(type)) return false;
    if (type != Byte(RecordType::SerializationHeader)) return in_.Fail("not a serialization header");
    // The header id is read only to move past it.
    std::int32_t root = 0, header = 0, major = 0, minor = 0;
    if (!in_.I32(root) || !in_.I32(header) || !in_.I32(major) || !in_.I32(minor)) return false;
    if (major != 1 || minor != 0)
        return in_.Fail("unknown format version " + std::to_string(major) + "." + std::to_string(minor));
    // Not looked up yet, since the root object comes later in the stream; NrbfGraph::Check does
    // that.
    graph_->rootId = root;
    return true;
}

// Record types are read through here alone, so the header, libraries and the end record count
// towards the limit as well. Primitives stored without a record type do not.
bool NrbfParser::ReadRecordType(std::uint8_t& type) {
    if (++records_ > limits_.maxRecords)
        return in_.Fail("more than " + std::to_string(limits_.maxRecords) + " records");
    return in_.U8(type);
}

// References and nulls are refused at this level, because no open object could take them;
// ObjectRecord reports them as not allowed here.
bool NrbfParser::TopLevelRecord(bool& ended) {
    std::uint8_t type = 0;
    if (!ReadRecordType(type)) return false;
    if (type == Byte(RecordType::MessageEnd)) {
        ended = true;
        return true;
    }
    if (type == Byte(RecordType::BinaryLibrary)) return Library();
    std::int32_t id = 0;
    std::optional<Frame> child;
    if (!ObjectRecord(type, id, child)) return false;
    return !child || Push(*child);
}

// Handles one value, or one run of nulls, per call. There is no separate cursor: the number of
// values already in the object is the index of the next one. A class with three members and one
// value so far reads member 1 next. When the count is reached the frame goes, and the next call
// carries on with the parent.
bool NrbfParser::FillTopFrame() {
    const std::size_t index = frames_.size() - 1;
    const Frame frame = frames_[index];
    const NrbfObject& object = graph_->objects[frame.object];
    const std::size_t filled = object.values.size();
    if (filled == frame.count) {
        frames_.pop_back();
        return true;
    }
    BinaryType type = frame.elementType;
    PrimitiveType primitive = frame.elementPrimitive;
    // In a typed class each member has its own type; arrays use the one type kept in the frame.
    if (!frame.isArray && frame.typed) {
        const NrbfClass& info = graph_->classes[static_cast<std::size_t>(object.classIndex)];
        type = info.memberTypes[filled];
        primitive = info.memberPrimitive[filled];
    }
    // A typed primitive is stored bare, without a record type in front. Just class members get
    // here, since primitive arrays are read whole and never get a frame. For other types the
    // record that follows tells what the value is.
    if (frame.typed && type == BinaryType::Primitive) {
        NrbfValue value;
        return Primitive(primitive, value) && Append(index, std::move(value));
    }
    return ValueRecord(frame, index);
}

// The frame comes by value and the object is reached by index each time, because adding an object
// can move the storage of objects, and a push that of frames_.
bool NrbfParser::ValueRecord(Frame frame, std::size_t frameIndex) {
    std::uint8_t type = 0;
    if (!ReadRecordType(type)) return false;
    // Library records may stand before the value; they fill no slot.
    while (type == Byte(RecordType::BinaryLibrary)) {
        if (!Library() || !ReadRecordType(type)) return false;
    }
    NrbfValue value;
    switch (static_cast<RecordType>(type)) {
        case RecordType::MemberReference:
            value.kind = NrbfValue::Kind::Reference;
            // The target may come later in the stream, so whether it exists is left to
            // NrbfGraph::Check.
            return in_.I32(value.ref) && Append(frameIndex, std::move(value));
        case RecordType::ObjectNull:
            // A default value stands for null.
            return Append(frameIndex, std::move(value));
        case RecordType::MemberPrimitiveTyped: {
            PrimitiveType primitive{};
            return PrimitiveTypeByte(primitive) && Primitive(primitive, value) &&
                   Append(frameIndex, std::move(value));
        }
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            if (!frame.isArray) return in_.Fail("a run of nulls outside an array");
            std::int32_t raw = 0;
            std::uint8_t small = 0;
            if (type == Byte(RecordType::ObjectNullMultiple256)) {
                if (!in_.U8(small)) return false;
                raw = small;
            } else if (!in_.I32(raw)) {
                return false;
            }
            // With 10 elements and 4 filled there is room for 6, so a run of 7 fails, as does one
            // of 0. Values thus never pass frame.count, which FillTopFrame needs as it tests for
            // equality.
            const std::size_t room = frame.count - graph_->objects[frame.object].values.size();
            if (raw <= 0 || static_cast<std::size_t>(raw) > room)
                return in_.Fail("a run of " + std::to_string(raw) + " nulls where " + std::to_string(room) +
                                " elements are left");
            // The new slots are default values, that is, nulls. They were already charged when the
            // array was reserved.
            graph_->objects[frame.object].values.resize(graph_->objects[frame.object].values.size() +
                                                        static_cast<std::size_t>(raw));
            return true;
        }
        default:
            break;
    }
    std::optional<Frame> child;
    if (!ObjectRecord(type, value.ref, child)) return false;
    value.kind = NrbfValue::Kind::Reference;
    // The parent gets its reference before the child is filled, so it is already at its next slot
    // when the child's frame is popped.
    if (!Append(frameIndex, std::move(value))) return false;
    return !child || Push(*child);
}

// Returns true without exception, so that callers can chain it after a read.
bool NrbfParser::Append(std::size_t frameIndex, NrbfValue value) {
    graph_->objects[frames_[frameIndex].object].values.push_back(std::move(value));
    return true;
}

// On success id names the new object, already in the graph. The child is set only when values are
// still to be read; strings and primitive arrays are complete on return.
bool NrbfParser::ObjectRecord(std::uint8_t type, std::int32_t& id, std::optional<Frame>& child) {
    switch (static_cast<RecordType>(type)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ClassRecord(type, id, child);
        case RecordType::BinaryObjectString: {
            NrbfObject string;
            string.kind = NrbfObject::Kind::String;
            if (!in_.I32(string.id) || !in_.String(string.text, limits_.maxString)) return false;
            id = string.id;
            return AddObject(std::move(string));
        }
        case RecordType::BinaryArray:
            return BinaryArray(id, child);
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return SingleArray(type, id, child);
        case RecordType::MethodCall:
        case RecordType::MethodReturn:
            return in_.Fail("remoting record " + std::to_string(type) + " has no place in a file");
        default:
            return in_.Fail("record type " + std::to_string(type) + " not allowed here");
    }
}

// Either reuses the class of an earlier object or reads a new one, then adds the object with no
// values and hands back a frame for them.
bool NrbfParser::ClassRecord(std::uint8_t type, std::int32_t& id, std::optional<Frame>& child) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::Class;
    if (type == Byte(RecordType::ClassWithId)) {
        std::int32_t metadataId = 0;
        if (!in_.I32(object.id) || !in_.I32(metadataId)) return false;
        // Unlike a reference, this cannot wait for a later object: the member list is needed now
        // to read the values. Both objects then share one entry in classes.
        const NrbfObject* earlier = graph_->Find(metadataId);
        if (!earlier || earlier->kind != NrbfObject::Kind::Class)
            return in_.Fail("class of object " + std::to_string(metadataId) + " is not known yet");
        object.classIndex = earlier->classIndex;
    } else {
        NrbfClass info;
        info.system = type == Byte(RecordType::SystemClassWithMembers) ||
                      type == Byte(RecordType::SystemClassWithMembersAndTypes);
        info.typed = type == Byte(RecordType::SystemClassWithMembersAndTypes) ||
                     type == Byte(RecordType::ClassWithMembersAndTypes);
        if (!ClassInfo(info, object.id)) return false;
        if (info.typed && !MemberTypeInfo(info)) return false;
        // The library id follows the member types, so it must be read after them. System classes
        // have none and keep 0.
        if (!info.system && !in_.I32(info.libraryId)) return false;
        object.classIndex = static_cast<int>(graph_->classes.size());
        graph_->classes.push_back(std::move(info));
    }
    const NrbfClass& info = graph_->classes[static_cast<std::size_t>(object.classIndex)];
    Frame frame;
    // Taken before AddObject, when the size is the index the object is about to get.
    frame.object = graph_->objects.size();
    frame.count = info.memberNames.size();
    frame.typed = info.typed;
    id = object.id;
    if (!ReserveValues(frame.count, 1)) return false;  // every member value takes a byte at least
    if (!AddObject(std::move(object))) return false;
    // An object without members is complete already and takes up no nesting level.
    if (frame.count > 0) child = frame;
    return true;
}

bool NrbfParser::ClassInfo(NrbfClass& type, std::int32_t& id) {
    std::int32_t members = 0;
    if (!in_.I32(id) || !in_.String(type.name, limits_.maxString) || !in_.I32(members)) return false;
    std::size_t count = 0;
    if (!Count(members, count, "member count")) return false;
    // Checked before the resize, so a huge count in the stream cannot claim memory.
    if (count > limits_.maxMembers) return in_.Fail("class with " + std::to_string(count) + " members");
    type.memberNames.resize(count);
    for (std::string& name : type.memberNames) {
        if (!in_.String(name, limits_.maxString)) return false;
    }
    return true;
}

// The stream holds all the type bytes first and then the extra details, hence two loops. For a
// Primitive and a String member that is two type bytes, then one primitive type for the first and
// nothing for the second. The three lists get the length of memberNames, and FillTopFrame indexes
// them on that basis.
bool NrbfParser::MemberTypeInfo(NrbfClass& type) {
    const std::size_t count = type.memberNames.size();
    type.memberTypes.resize(count);
    type.memberPrimitive.assign(count, PrimitiveType::None);
    type.memberClassNames.resize(count);
    for (BinaryType& member : type.memberTypes) {
        std::uint8_t raw = 0;
        if (!in_.U8(raw)) return false;
        // The range test comes before the cast and relies on PrimitiveArray being the highest
        // member type.
        if (raw > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            return in_.Fail("unknown member type " + std::to_string(raw));
        member = static_cast<BinaryType>(raw);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!AdditionalInfo(type.memberTypes[i], type.memberPrimitive[i], type.memberClassNames[i]))
            return false;
    }
    return true;
}

// Types with no details read nothing and leave both outputs as they were.
bool NrbfParser::AdditionalInfo(BinaryType type, PrimitiveType& primitive, std::string& className) {
    switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return PrimitiveTypeByte(primitive);
        case BinaryType::SystemClass:
            return in_.String(className, limits_.maxString);
        case BinaryType::Class: {
            std::int32_t library = 0;
            // The library id is dropped, but has to be read to reach the next field.
            return in_.String(className, limits_.maxString) && in_.I32(library);
        }
        default:
            return true;
    }
}

// Elements of all ranks go into one flat list, with the length of each rank beside it. Primitive
// elements are read here at once; others are left to a frame.
bool NrbfParser::BinaryArray(std::int32_t& id, std::optional<Frame>& child) {
    NrbfObject array;
    array.kind = NrbfObject::Kind::Array;
    std::uint8_t kind = 0;
    std::int32_t rank = 0;
    if (!in_.I32(array.id) || !in_.U8(kind) || !in_.I32(rank)) return false;
    if (kind > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
        return in_.Fail("unknown array kind " + std::to_string(kind));
    if (rank < 1 || rank > kMaxRank) return in_.Fail("array of rank " + std::to_string(rank));
    std::size_t total = 1;
    for (std::int32_t r = 0; r < rank; ++r) {
        std::int32_t length = 0;
        std::size_t count = 0;
        if (!in_.I32(length) || !Count(length, count, "array length")) return false;
        array.lengths.push_back(length);
        // Dividing first keeps the product from overflowing; a total over the limit sticks at
        // maxValues + 1, which ReserveValues refuses. With a limit of 131072 and lengths 1000 and
        // 1000, the second step finds 1000 > 131 and gives 131073. A length of 0 in any rank makes
        // the total 0.
        total = count == 0 ? 0 : (total > limits_.maxValues / count ? limits_.maxValues + 1 : total * count);
    }
    // The kinds with offsets are numbered after the others. Their lower bounds are read past and
    // not kept.
    const bool offsets = kind >= static_cast<std::uint8_t>(BinaryArrayType::SingleOffset);
    for (std::int32_t r = 0; offsets && r < rank; ++r) {
        std::int32_t lowerBound = 0;
        if (!in_.I32(lowerBound)) return false;
    }
    std::uint8_t elementType = 0;
    if (!in_.U8(elementType)) return false;
    if (elementType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        return in_.Fail("unknown element type " + std::to_string(elementType));
    array.elementType = static_cast<BinaryType>(elementType);
    PrimitiveType primitive = PrimitiveType::None;
    if (!AdditionalInfo(array.elementType, primitive, array.elementClass)) return false;
    id = array.id;
    if (array.elementType == BinaryType::Primitive) {
        // The order counts: the reservation must pass before PrimitiveElements makes room, and the
        // array joins the graph only once it is full.
        return ReserveValues(total, static_cast<std::size_t>(nrbf::MinPrimitiveSize(primitive))) &&
               PrimitiveElements(array, primitive, total) && AddObject(std::move(array));
    }
    // A run of nulls stands for up to 2^31 elements in five bytes, so the elements are charged to
    // the value budget only; each one that is not null still needs its own bytes as it is read.
    if (!ReserveValues(total, 0)) return false;
    Frame frame;
    frame.object = graph_->objects.size();
    frame.count = total;
    frame.isArray = true;
    frame.typed = true;
    frame.elementType = array.elementType;
    if (!AddObject(std::move(array))) return false;
    if (total > 0) child = frame;
    return true;
}

// The one-rank forms, handled like BinaryArray: primitives at once, strings and objects through a
// frame.
bool NrbfParser::SingleArray(std::uint8_t type, std::int32_t& id, std::optional<Frame>& child) {
    NrbfObject array;
    array.kind = NrbfObject::Kind::Array;
    std::int32_t length = 0;
    std::size_t count = 0;
    if (!in_.I32(array.id) || !in_.I32(length) || !Count(length, count, "array length")) return false;
    array.lengths.push_back(length);
    id = array.id;
    if (type == Byte(RecordType::ArraySinglePrimitive)) {
        PrimitiveType primitive{};
        if (!PrimitiveTypeByte(primitive)) return false;
        array.elementType = BinaryType::Primitive;
        return ReserveValues(count, static_cast<std::size_t>(nrbf::MinPrimitiveSize(primitive))) &&
               PrimitiveElements(array, primitive, count) && AddObject(std::move(array));
    }
    if (!ReserveValues(count, 0)) return false;  // null runs: see BinaryArray
    array.elementType = type == Byte(RecordType::ArraySingleString) ? BinaryType::String : BinaryType::Object;
    Frame frame;
    frame.object = graph_->objects.size();
    frame.count = count;
    frame.isArray = true;
    frame.typed = false;
    frame.elementType = array.elementType;
    if (!AddObject(std::move(array))) return false;
    if (count > 0) child = frame;
    return true;
}

// Makes room for the full count up front, so callers must have had it accepted by ReserveValues.
bool NrbfParser::PrimitiveElements(NrbfObject& array, PrimitiveType type, std::size_t count) {
    array.values.resize(count);
    for (NrbfValue& value : array.values) {
        if (!Primitive(type, value)) return false;
    }
    return true;
}

// Char and Decimal arrive as text and go into out.text. The others have a fixed size and are kept
// as raw bits, to be read according to out.type.
bool NrbfParser::Primitive(PrimitiveType type, NrbfValue& out) {
    out.kind = NrbfValue::Kind::Primitive;
    out.type = type;
    switch (type) {
        case PrimitiveType::Char:
            return in_.Utf8Char(out.text);
        case PrimitiveType::Decimal:
            return in_.String(out.text, 64);
        default:
            return in_.U64(out.bits, nrbf::MinPrimitiveSize(type));
    }
}

bool NrbfParser::PrimitiveTypeByte(PrimitiveType& out) {
    std::uint8_t raw = 0;
    if (!in_.U8(raw)) return false;
    // Tested before the cast, so later code sees only types that can hold a value.
    if (!nrbf::IsValuePrimitive(raw))
        return in_.Fail("primitive type " + std::to_string(raw) + " cannot hold a value");
    out = static_cast<PrimitiveType>(raw);
    return true;
}

bool NrbfParser::Library() {
    std::int32_t id = 0;
    std::string name;
    if (!in_.I32(id) || !in_.String(name, limits_.maxString)) return false;
    // The emplace fails on a known id, so a second library cannot quietly replace the first.
    if (!graph_->libraries.emplace(id, std::move(name)).second)
        return in_.Fail("library " + std::to_string(id) + " given twice");
    return true;
}

// A negative number cast to size_t would become a huge count, so it is refused first.
bool NrbfParser::Count(std::int32_t raw, std::size_t& out, const char* what) {
    if (raw < 0) return in_.Fail(std::string("negative ") + what + " " + std::to_string(raw));
    out = static_cast<std::size_t>(raw);
    return true;
}

// Must be called before room is made for the values. It tests the count against the bytes left,
// then adds it to the total for the stream. With 20 bytes left and 8 per value, 20 / 8 is 2, so 3
// values are refused; dividing avoids an overflow that multiplying could cause. A minimum of 0
// skips the byte test, for elements that null runs can stand for.
bool NrbfParser::ReserveValues(std::size_t count, std::size_t minBytesEach) {
    if (minBytesEach > 0 && count > in_.left() / minBytesEach)
        return in_.Fail(std::to_string(count) + " values are more than the " + std::to_string(in_.left()) +
                        " bytes left");
    values_ += count;
    if (values_ > limits_.maxValues)
        return in_.Fail("more than " + std::to_string(limits_.maxValues) + " values in the stream");
    return true;
}

bool NrbfParser::AddObject(NrbfObject object) {
    // Copied because the object is moved away before the message needs its id.
    const std::int32_t id = object.id;
    if (!graph_->Add(std::move(object))) return in_.Fail("object id " + std::to_string(id) + " used twice");
    return true;
}

// The number of open frames is the nesting depth: with a limit of 64, the 65th is refused.
bool NrbfParser::Push(Frame frame) {
    if (frames_.size() >= limits_.maxDepth)
        return in_.Fail("records nested deeper than " + std::to_string(limits_.maxDepth));
    frames_.push_back(frame);
    return true;
}

}  // namespace platform
