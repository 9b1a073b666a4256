#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/NrbfTypes.hpp"
#include "platform/storage/NrbfValue.hpp"

namespace platform {

// One object of a decoded stream: a class instance, a string or an array. A plain value owned
// by its NrbfGraph.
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

}  // namespace platform
