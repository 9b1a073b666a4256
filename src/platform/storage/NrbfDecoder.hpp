#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/storage/NrbfGraph.hpp"

namespace platform {

// What the decoder accepts at most. The defaults fit the game's saves many times over.
struct NrbfLimits {
    std::size_t maxBytes = 1 << 20;    // the whole stream, bytes
    std::size_t maxString = 1 << 16;   // one string or name, bytes
    std::size_t maxRecords = 1 << 16;  // records in the stream
    std::size_t maxDepth = 64;         // nesting of records, and of references from the root
    std::size_t maxValues = 1 << 17;   // member values and array elements, all together
    std::size_t maxMembers = 1 << 10;  // members of one class
};

// A decoded stream, or why there is none ("byte 40: truncated ...").
struct NrbfDecodeResult {
    std::optional<NrbfGraph> graph;
    std::string error;

    bool ok() const { return graph.has_value(); }
};

// Reads an MS-NRBF stream into an NrbfGraph without trusting it: every record type that a
// serializer can put into a file is read (remoting records are refused), references are
// resolved forwards and backwards, everything is bounded by NrbfLimits, the nesting is kept on
// an explicit stack, and no type is ever made from a name in the stream. Anything malformed is
// an error value; nothing is thrown. Stateless.
class NrbfDecoder {
public:
    static NrbfDecodeResult Decode(std::span<const std::uint8_t> bytes, const NrbfLimits& limits = {});
};

}  // namespace platform
