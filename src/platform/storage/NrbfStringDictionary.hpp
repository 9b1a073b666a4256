#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Result.hpp"
#include "platform/storage/NrbfGraph.hpp"
#include "platform/storage/NrbfWriter.hpp"
#include "platform/storage/StringDictionary.hpp"

namespace platform {

// A StringDictionary as .NET serializes Dictionary<string, string>: a system class with the
// members Version, Comparer, HashSize and KeyValuePairs (an array of KeyValuePair`2 structs with
// "key" and "value"), pairs in insertion order. Stateless.
class NrbfStringDictionary {
public:
    static const std::string& ClassName();  // the full Dictionary`2 type name

    // Writes the dictionary's record as object `id` (its member reference is already written).
    static void Write(NrbfWriter& out, std::int32_t id, const StringDictionary& dictionary);
    // What a null value (a pair whose value is null) reads as.
    enum class NullValue { isError, takesKey };

    // Reads the dictionary that `value` refers to, or says why it is none.
    static Result<StringDictionary> Read(const NrbfGraph& graph, const NrbfValue& value,
                                         NullValue nullValue = NullValue::isError);

    // The bucket count .NET's Dictionary has after `count` additions (its HashSize).
    static std::int32_t HashSizeAfter(std::int32_t count);
};

}  // namespace platform
