/*
 * Runs the checks that turn raw bytes into a graph callers can use: size first, then the parse,
 * then the references, then the class libraries. The first failure ends it.
 */
#include "platform/storage/NrbfDecoder.hpp"

#include "platform/core/Printable.hpp"
#include "platform/storage/NrbfParser.hpp"

namespace platform {

Result<NrbfGraph> NrbfDecoder::Decode(std::span<const std::uint8_t> bytes, const NrbfLimits& limits) {
    if (bytes.size() > limits.maxBytes) {
        return Status::Error("stream of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                             std::to_string(limits.maxBytes));
    }
    NrbfParser parser(bytes, limits);
    NrbfGraph graph;
    if (!parser.Parse(graph)) return Status::Error(parser.error());
    if (Status sound = graph.Check(limits.maxDepth); !sound) return sound;
    // This waits until the end because a library record may come after the class that names it;
    // the parser only stores the id.
    for (const NrbfClass& type : graph.classes) {
        // The name is the file's: escaped, as the reason reaches the log.
        if (!type.system && !graph.libraries.count(type.libraryId))
            return Status::Error("class " + Printable(type.name) + " names missing library " +
                                 std::to_string(type.libraryId));
    }
    return graph;
}

}  // namespace platform
