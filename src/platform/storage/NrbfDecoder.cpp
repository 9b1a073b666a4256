#include "platform/storage/NrbfDecoder.hpp"

#include "platform/core/Printable.hpp"
#include "platform/storage/NrbfParser.hpp"

namespace platform {

NrbfDecodeResult NrbfDecoder::Decode(std::span<const std::uint8_t> bytes, const NrbfLimits& limits) {
    NrbfDecodeResult result;
    if (bytes.size() > limits.maxBytes) {
        result.error = "stream of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                       std::to_string(limits.maxBytes);
        return result;
    }
    NrbfParser parser(bytes, limits);
    NrbfGraph graph;
    if (!parser.Parse(graph)) {
        result.error = parser.error();
        return result;
    }
    if (auto broken = graph.Check(limits.maxDepth)) {
        result.error = *broken;
        return result;
    }
    for (const NrbfClass& type : graph.classes) {
        if (!type.system && !graph.libraries.count(type.libraryId)) {
            // The name is the file's: escaped, as the reason reaches the log.
            result.error = "class " + Printable(type.name) + " names missing library " + std::to_string(type.libraryId);
            return result;
        }
    }
    result.graph = std::move(graph);
    return result;
}

}  // namespace platform
