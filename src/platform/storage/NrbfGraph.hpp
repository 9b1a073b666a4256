#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Status.hpp"
#include "platform/storage/NrbfClass.hpp"
#include "platform/storage/NrbfObject.hpp"
#include "platform/storage/NrbfValue.hpp"

namespace platform {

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
    // references from the root is deeper than maxDepth.
    Status Check(std::size_t maxDepth) const;

private:
    std::unordered_map<std::int32_t, std::size_t> index_;
};

}  // namespace platform
