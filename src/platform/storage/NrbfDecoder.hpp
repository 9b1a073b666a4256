#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Result.hpp"
#include "platform/storage/NrbfGraph.hpp"
#include "platform/storage/NrbfLimits.hpp"

namespace platform {

// Reads an MS-NRBF stream into an NrbfGraph without trusting it: every record type that a
// serializer can put into a file is read (remoting records are refused), references are
// resolved forwards and backwards, everything is bounded by NrbfLimits, the nesting is kept on
// an explicit stack, and no type is ever made from a name in the stream. Anything malformed is
// an error ("byte 40: truncated ..."); nothing is thrown. Stateless.
class NrbfDecoder {
public:
    static Result<NrbfGraph> Decode(std::span<const std::uint8_t> bytes, const NrbfLimits& limits = {});
};

}  // namespace platform
