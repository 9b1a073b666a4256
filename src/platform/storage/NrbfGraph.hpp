#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/storage/NrbfTypes.hpp"

namespace platform {

// One value in a decoded stream: null, a primitive, or a reference to an object by its id
// (objects written inline are stored once and referred to the same way).
struct NrbfValue {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    Kind kind = Kind::Null;
    nrbf::PrimitiveType type = nrbf::PrimitiveType::None;
    std::int32_t ref = 0;    // Reference: the object id
    std::uint64_t bits = 0;  // Primitive: the raw little-endian value (doubles and floats as their bits)
    std::string text;        // Primitive Char and Decimal: their text

    bool isNull() const { return kind == Kind::Null; }
    std::optional<std::int32_t> AsInt32() const;
};

// The class of one or more objects: its name, library and members.
struct NrbfClass {
    std::string name;
    std::int32_t libraryId = 0;  // 0 for system classes
    bool system = false;
    bool typed = false;  // whether member types were given
    std::vector<std::string> memberNames;
    std::vector<nrbf::BinaryType> memberTypes;         // when typed
    std::vector<nrbf::PrimitiveType> memberPrimitive;  // when typed: for Primitive / PrimitiveArray
    std::vector<std::string> memberClassNames;         // when typed: for SystemClass / Class
};

struct NrbfObject {
    enum class Kind : std::uint8_t { Class, String, Array };

    Kind kind = Kind::String;
    std::int32_t id = 0;
    int classIndex = -1;                // Class: into NrbfGraph::classes
    std::string text;                   // String
    std::vector<NrbfValue> values;      // Class: members in declared order; Array: the elements
    std::vector<std::int32_t> lengths;  // Array: one length per rank
    nrbf::BinaryType elementType = nrbf::BinaryType::Object;  // Array
    std::string elementClass;                                 // Array of SystemClass / Class
};

// A whole decoded stream: the objects by id, the classes and libraries, and the root. Owns
// everything it holds; a plain value that the decoder hands over.
class NrbfGraph {
public:
    std::int32_t rootId = 0;
    std::vector<NrbfObject> objects;
    std::vector<NrbfClass> classes;
    std::unordered_map<std::int32_t, std::string> libraries;

    const NrbfObject* Find(std::int32_t id) const;
    const NrbfObject* root() const { return Find(rootId); }
    // The object a value refers to; nullptr for null, primitives and missing ids.
    const NrbfObject* Deref(const NrbfValue& value) const;
    const NrbfClass* ClassOf(const NrbfObject& object) const;
    // A member of a class object by name; nullptr when there is none.
    const NrbfValue* Member(const NrbfObject& object, std::string_view name) const;
    // The text of a string value (null gives nullopt, as does anything not a string).
    std::optional<std::string> StringOf(const NrbfValue& value) const;

    // Registers an object; false when its id is taken.
    bool Add(NrbfObject object);
    std::size_t IndexOf(std::int32_t id) const { return index_.at(id); }

    // Every reference resolves, nothing refers back to itself through a chain, and no chain of
    // references from the root is deeper than maxDepth. An error text, or nullopt when sound.
    std::optional<std::string> Check(std::size_t maxDepth) const;

private:
    std::unordered_map<std::int32_t, std::size_t> index_;
};

}  // namespace platform
