// Feeds arbitrary bytes to the save-file decoder. Besides the sanitizers' own findings it checks
// that whatever decodes as a save record is written back and read again to the same record.
#include <cstddef>
#include <cstdint>
#include <span>

#include "persistence/SaveCodec.hpp"
#include "platform/storage/NrbfDecoder.hpp"

namespace {

// Touches every value of the graph, so reads of anything the decoder left unset show up.
std::size_t Walk(const platform::NrbfGraph& graph) {
    std::size_t sum = 0;
    for (const platform::NrbfObject& object : graph.objects) {
        sum += object.text.size() + object.lengths.size();
        if (const platform::NrbfClass* type = graph.ClassOf(object)) sum += type->name.size();
        for (const platform::NrbfValue& value : object.values) {
            if (const platform::NrbfObject* target = graph.Deref(value))
                sum += static_cast<std::size_t>(target->kind);
            sum += static_cast<std::size_t>(value.bits & 1) + value.text.size();
        }
    }
    return sum;
}

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto decoded = platform::NrbfDecoder::Decode(bytes);
    Check(decoded.ok() || !decoded.message().empty());
    if (decoded.ok()) {
        volatile std::size_t sink = Walk(*decoded);
        (void)sink;
    }

    if (const auto level = game::SaveCodec::DecodeLevel(bytes)) {
        const auto again = game::SaveCodec::DecodeLevel(game::SaveCodec::EncodeLevel(*level));
        Check(again && *again == *level);
    }
    if (const auto outfit = game::SaveCodec::DecodeOutfit(bytes)) {
        const auto again = game::SaveCodec::DecodeOutfit(game::SaveCodec::EncodeOutfit(*outfit));
        Check(again && *again == *outfit);
    }
    return 0;
}
