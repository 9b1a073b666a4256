/*
 * Converts between a StringDictionary and the object records .NET uses for its generic string
 * dictionary. Writing emits the dictionary record first, with references to a comparer and a pair
 * array, and then those two records in the order their ids were drawn. Reading goes the other way
 * through the graph: dictionary object, pair array, then each pair's key and value. It ignores the
 * stored Version, Comparer and HashSize, which writing has to derive from the pair count.
 */
#include "platform/storage/NrbfStringDictionary.hpp"

#include <array>

#include "platform/core/Printable.hpp"

namespace platform {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

namespace {

const std::string kString =
    "[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
// Built from kString during initialization, so these constants must stay in this order.
const std::string kDictionary = "System.Collections.Generic.Dictionary`2[" + kString + "," + kString + "]";
const std::string kComparer = "System.Collections.Generic.GenericEqualityComparer`1[" + kString + "]";
const std::string kPair = "System.Collections.Generic.KeyValuePair`2[" + kString + "," + kString + "]";
const std::string kPairArray = kPair + "[]";

// .NET grows a dictionary's buckets through these primes (and odd primes beyond them).
constexpr std::array<std::int32_t, 30> kPrimes = {3,   7,   11,  17,   23,   29,   37,   47,   59,   71,
                                                  89,  107, 131, 163,  197,  239,  293,  353,  431,  521,
                                                  631, 761, 919, 1103, 1327, 1597, 1931, 2333, 2801, 3371};

bool IsPrime(std::int32_t n) {
    if (n < 2 || n % 2 == 0) return n == 2;
    // Comparing d with n / d rather than d * d with n avoids overflow for large n.
    for (std::int32_t d = 3; d <= n / d; d += 2) {
        if (n % d == 0) return false;
    }
    return true;
}

std::int32_t PrimeAtLeast(std::int32_t min) {
    for (std::int32_t prime : kPrimes) {
        if (prime >= min) return prime;
    }
    // Past the table only odd numbers are tried, and primes one above a multiple of 101 are
    // skipped, as .NET does. For 3372 the search starts at 3373 and returns it.
    for (std::int32_t n = min | 1; n < INT32_MAX; n += 2) {
        if (IsPrime(n) && (n - 1) % 101 != 0) return n;
    }
    return min;
}

// The generic arguments, with their assembly names left out: "System.String" twice.
bool IsStringToStringDictionary(const std::string& name) {
    const std::string head = "System.Collections.Generic.Dictionary`2[[System.String,";
    // Finds the end of the first argument and the start of the second. Assembly names are not
    // compared, so streams from different runtimes match.
    const auto middle = name.find("],[System.String,");
    // The last test requires the next '[' after the head to be the one opening the second
    // argument, which rules out a bracketed type nested in the first.
    return name.rfind(head, 0) == 0 && middle != std::string::npos && name.size() >= 2 &&
           name.compare(name.size() - 2, 2, "]]") == 0 && name.find('[', head.size()) == middle + 2;
}

}  // namespace

const std::string& NrbfStringDictionary::ClassName() { return kDictionary; }

std::int32_t NrbfStringDictionary::HashSizeAfter(std::int32_t count) {
    std::int32_t size = 0;
    // Replays the additions, since growth happens only when a pair arrives and the buckets are
    // full. Three pairs give 3; the fourth finds added == size == 3 and grows to PrimeAtLeast(6) =
    // 7; the eighth grows to 17. Zero additions leave 0.
    for (std::int32_t added = 0; added < count; ++added) {
        if (size == 0) {
            size = PrimeAtLeast(0);
        } else if (added == size) {
            size = PrimeAtLeast(2 * added);
        }
    }
    return size;
}

void NrbfStringDictionary::Write(NrbfWriter& out, std::int32_t id, const StringDictionary& dictionary) {
    const auto count = static_cast<std::int32_t>(dictionary.Count());
    std::vector<NrbfMember> members = {
        {"Version", BinaryType::Primitive, PrimitiveType::Int32, "", 0},
        {"Comparer", BinaryType::SystemClass, PrimitiveType::None, kComparer, 0},
        {"HashSize", BinaryType::Primitive, PrimitiveType::Int32, "", 0},
    };
    // A dictionary that never held a pair has no buckets, and .NET then leaves the array out.
    if (count > 0)
        members.push_back({"KeyValuePairs", BinaryType::SystemClass, PrimitiveType::None, kPairArray, 0});
    // The values that follow must match `members` in order and number, because primitive values
    // carry no tag of their own.
    out.ClassWithMembersAndTypes(id, kDictionary, members);
    out.Int32(count);  // Version: one change per addition
    // Ids are drawn as the references are written. If the last id was 2, the comparer gets 3, the
    // array 4, the first pair -5, and its key and value 6 and 7 when both strings are new; the
    // second pair is then -8.
    const std::int32_t comparerId = out.NextId();
    out.Reference(comparerId);
    out.Int32(HashSizeAfter(count));
    std::int32_t arrayId = 0;
    if (count > 0) {
        arrayId = out.NextId();
        out.Reference(arrayId);
    }
    // The comparer has no members, so its record is complete without any values.
    out.ClassWithMembersAndTypes(comparerId, kComparer, {});
    if (count == 0) return;

    // Announces `count` elements, so the loop must write exactly that many pairs inline.
    out.SystemClassArray(arrayId, count, kPair);
    std::int32_t pairClass = 0;
    for (const auto& [key, value] : dictionary) {
        const std::int32_t pairId = out.NextValueTypeId();
        // Only the first pair spells out the class; later ones point back to its negative id for
        // the member layout.
        if (pairClass == 0) {
            pairClass = pairId;
            out.ClassWithMembersAndTypes(pairId, kPair,
                                         {{"key", BinaryType::String, PrimitiveType::None, "", 0},
                                          {"value", BinaryType::String, PrimitiveType::None, "", 0}});
        } else {
            out.ClassWithId(pairId, pairClass);
        }
        out.StringValue(key);
        out.StringValue(value);
    }
}

Result<StringDictionary> NrbfStringDictionary::Read(const NrbfGraph& graph, const NrbfValue& value,
                                                    NullValue nullValue) {
    const NrbfObject* object = graph.Deref(value);
    const NrbfClass* type = object ? graph.ClassOf(*object) : nullptr;
    if (!type || !IsStringToStringDictionary(type->name))
        return Status::Error("not a dictionary from string to string");
    const NrbfValue* pairs = graph.Member(*object, "KeyValuePairs");
    StringDictionary result;
    // A missing member and a null one both count as empty, matching what Write leaves out for zero
    // pairs.
    if (!pairs || pairs->isNull()) return result;  // no buckets yet: empty
    const NrbfObject* array = graph.Deref(*pairs);
    if (!array || array->kind != NrbfObject::Kind::Array || array->lengths.size() != 1)
        return Status::Error("dictionary pairs are not an array");
    for (const NrbfValue& element : array->values) {
        const NrbfObject* pair = graph.Deref(element);
        const NrbfClass* pairType = pair ? graph.ClassOf(*pair) : nullptr;
        const NrbfValue* keyValue = pairType ? graph.Member(*pair, "key") : nullptr;
        const NrbfValue* valueValue = pairType ? graph.Member(*pair, "value") : nullptr;
        // Stays empty when the member is absent or is not a string, which the check below turns
        // into an error.
        const auto key = keyValue ? graph.StringOf(*keyValue) : std::nullopt;
        auto text = valueValue ? graph.StringOf(*valueValue) : std::nullopt;
        // Only a real null takes the key as its text; a value of another type still fails, even
        // with takesKey.
        if (!text && key && valueValue && valueValue->isNull() && nullValue == NullValue::takesKey)
            text = key;
        if (!pairType || pairType->name.rfind("System.Collections.Generic.KeyValuePair`2[", 0) != 0 || !key ||
            !text)
            return Status::Error("dictionary pair is not a pair of strings");
        // A repeated key fails the whole read rather than letting one pair win.
        if (!result.Add(*key, *text))
            return Status::Error("dictionary key \"" + Printable(*key) + "\" appears twice");
    }
    return result;
}

}  // namespace platform
