/*
 * Decodes the same bytes three ways: as a raw object graph, as a level record and as an outfit
 * record. A refusal is a normal outcome whose reason must be fit to print; a success is exercised
 * further, by walking the graph or by encoding the record and decoding it again. The first finding
 * ends the run.
 */
#include "harness/SaveFileHarness.hpp"

#include "harness/OutputLine.hpp"
#include "persistence/SaveCodec.hpp"
#include "platform/storage/NrbfDecoder.hpp"

namespace fuzzing {
namespace {

// Touches every value of the graph, so reads of anything the decoder left unset show up.
std::size_t Walk(const platform::NrbfGraph& graph) {
    // The sum has no meaning of its own; it makes the result depend on each value read.
    std::size_t sum = 0;
    for (const platform::NrbfObject& object : graph.objects) {
        sum += object.text.size() + object.lengths.size();
        // An object may have no class and a value may refer to no object, so both lookups are
        // tested for null.
        if (const platform::NrbfClass* type = graph.ClassOf(object)) sum += type->name.size();
        for (const platform::NrbfValue& value : object.values) {
            if (const platform::NrbfObject* target = graph.Deref(value))
                sum += static_cast<std::size_t>(target->kind);
            sum += static_cast<std::size_t>(value.bits & 1) + value.text.size();
        }
    }
    return sum;
}

template <class Record, class Decode, class Encode>
std::string CheckRecord(std::span<const std::uint8_t> bytes, const char* name, Decode decode, Encode encode) {
    const platform::Result<Record> record = decode(bytes);
    // Most inputs are no valid record, so a refusal ends the check here with just its reason
    // examined.
    if (!record) return OutputLine::Check(record.message(), "the reason a save is refused");
    const platform::Result<Record> again = decode(encode(*record));
    if (!again || !(*again == *record)) return std::string("a ") + name + " written back reads otherwise";
    return {};
}

}  // namespace

std::string SaveFileHarness::Run(std::span<const std::uint8_t> input) {
    using game::SaveCodec;
    const auto decoded = platform::NrbfDecoder::Decode(input);
    if (!decoded.ok() && decoded.message().empty()) return "a refused stream gives no reason";
    if (decoded.ok()) {
        // Storing to a volatile keeps the compiler from discarding Walk and its reads as unused.
        volatile std::size_t sink = Walk(*decoded);
        (void)sink;
    } else if (std::string finding = OutputLine::Check(decoded.message(), "the decoder's reason");
               !finding.empty()) {
        return finding;
    }
    // Both record types get the same input, whether or not the graph decoded; a level refused with
    // a clean reason yields no finding, so the outfit is tried next.
    std::string finding =
        CheckRecord<game::Player_Data>(input, "level record", SaveCodec::DecodeLevel,
                                       [](const auto& r) { return SaveCodec::EncodeLevel(r); });
    if (finding.empty()) {
        finding = CheckRecord<game::CharactorData>(input, "outfit record", SaveCodec::DecodeOutfit,
                                                   [](const auto& r) { return SaveCodec::EncodeOutfit(r); });
    }
    return finding;
}

}  // namespace fuzzing
