/*
 * Looks up objects, members and strings in a decoded graph and checks how its objects hang
 * together. Values refer to objects by id, and index_ turns an id into a position in objects. The
 * parser fills the graph through Add, and Check is run once it is complete.
 */
#include "platform/storage/NrbfGraph.hpp"

namespace platform {

// The pointer goes into the objects vector, so a later Add can invalidate it.
const NrbfObject* NrbfGraph::Find(std::int32_t id) const {
    const auto found = index_.find(id);
    return found == index_.end() ? nullptr : &objects[found->second];
}

const NrbfObject* NrbfGraph::Deref(const NrbfValue& value) const {
    return value.kind == NrbfValue::Kind::Reference ? Find(value.ref) : nullptr;
}

const NrbfClass* NrbfGraph::ClassOf(const NrbfObject& object) const {
    if (object.kind != NrbfObject::Kind::Class || object.classIndex < 0) return nullptr;
    return &classes[static_cast<std::size_t>(object.classIndex)];
}

const NrbfValue* NrbfGraph::Member(const NrbfObject& object, std::string_view name) const {
    const NrbfClass* type = ClassOf(object);
    if (!type) return nullptr;
    // Stops at the shorter list, as an object still being read has fewer values than names. Of two
    // equal names the first wins.
    for (std::size_t i = 0; i < type->memberNames.size() && i < object.values.size(); ++i) {
        if (type->memberNames[i] == name) return &object.values[i];
    }
    return nullptr;
}

std::optional<std::string> NrbfGraph::StringOf(const NrbfValue& value) const {
    const NrbfObject* object = Deref(value);
    if (!object || object->kind != NrbfObject::Kind::String) return std::nullopt;
    return object->text;
}

// Objects have to enter through here, or index_ would not know them. The position is noted before
// the push, when size() is still the index the object will get.
bool NrbfGraph::Add(NrbfObject object) {
    if (index_.count(object.id)) return false;
    index_.emplace(object.id, objects.size());
    objects.push_back(std::move(object));
    return true;
}

Status NrbfGraph::Check(std::size_t maxDepth) const {
    // Covers objects the root does not reach too. The walk below relies on it: IndexOf throws for
    // an unknown id.
    for (const NrbfObject& object : objects) {
        for (const NrbfValue& value : object.values) {
            if (value.kind == NrbfValue::Kind::Reference && !Find(value.ref))
                return Status::Error("object " + std::to_string(object.id) + " refers to missing object " +
                                     std::to_string(value.ref));
        }
    }
    if (!root()) return Status::Error("the root object " + std::to_string(rootId) + " is missing");

    // Depth-first walk with an explicit stack: the input cannot make it recurse.
    enum : std::uint8_t { unseen, open, done };
    // Open means on the current path, done means fully walked. Meeting an open object closes a
    // cycle; a done one is merely shared and is not walked again.
    std::vector<std::uint8_t> state(objects.size(), unseen);
    struct Step {
        std::size_t object;
        std::size_t next;
    };
    std::vector<Step> stack{{IndexOf(rootId), 0}};
    state[stack.back().object] = open;
    while (!stack.empty()) {
        Step& top = stack.back();
        const NrbfObject& object = objects[top.object];
        if (top.next == object.values.size()) {
            state[top.object] = done;
            stack.pop_back();
            continue;
        }
        // The step moves on before any push, because push_back may invalidate top.
        const NrbfValue& value = object.values[top.next++];
        if (value.kind != NrbfValue::Kind::Reference) continue;
        const std::size_t target = IndexOf(value.ref);
        if (state[target] == open)
            return Status::Error("reference cycle through object " + std::to_string(value.ref));
        if (state[target] == done) continue;
        // The stack holds the current path, root included: with a limit of 64, a 65th object on it
        // is refused.
        if (stack.size() >= maxDepth)
            return Status::Error("objects nested deeper than " + std::to_string(maxDepth));
        state[target] = open;
        stack.push_back({target, 0});
    }
    return Status::Ok();
}

}  // namespace platform
