#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/NrbfTypes.hpp"

namespace platform {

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

}  // namespace platform
