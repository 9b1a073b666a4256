#include "platform/services/PushMessageFile.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/Printable.hpp"

namespace platform {
namespace {

using nlohmann::json;

// Empty when the member is absent or a string (copied into `out`), else what is wrong.
std::string ReadString(const json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end()) return {};
    if (!it->is_string()) return std::string("\"") + key + "\" is not a string";
    out = it->get<std::string>();
    return {};
}

std::string ReadData(const json& object, std::map<std::string, std::string>& out) {
    const auto it = object.find("data");
    if (it == object.end()) return {};
    if (!it->is_object()) return "\"data\" is not an object";
    for (const auto& [key, value] : it->items()) {
        if (!value.is_string()) return "\"data\" member \"" + Printable(key) + "\" is not a string";
        out[key] = value.get<std::string>();
    }
    return {};
}

}  // namespace

PushMessageFile::Result PushMessageFile::Parse(std::string_view text) {
    const json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return std::string("not valid JSON");
    if (!root.is_object()) return std::string("not a JSON object");
    PushMessage message;
    for (std::string what : {ReadString(root, "from", message.from), ReadString(root, "id", message.messageId),
                             ReadString(root, "title", message.title), ReadString(root, "body", message.body),
                             ReadData(root, message.data)}) {
        if (!what.empty()) return what;
    }
    return message;
}

}  // namespace platform
