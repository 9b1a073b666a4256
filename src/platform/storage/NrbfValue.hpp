#pragma once
#include <cstdint>
#include <optional>
#include <string>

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
    std::optional<std::int32_t> AsInt32() const {
        if (kind != Kind::Primitive || type != nrbf::PrimitiveType::Int32) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }
};

}  // namespace platform
