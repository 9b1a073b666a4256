/*
 * Turns the JSON text of an inbox file into a PushMessage, or into a Status that says what is
 * wrong. Parse first makes sure the text is one JSON object, then has ReadString fill the text
 * fields and ReadData fill the map.
 */
#include "platform/services/PushMessageFile.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/Printable.hpp"

namespace platform {
namespace {

using nlohmann::json;

// Ok when the member is absent or a string (copied into `out`).
Status ReadString(const json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end()) return Status::Ok();
    if (!it->is_string()) return Status::Error(std::string("\"") + key + "\" is not a string");
    out = it->get<std::string>();
    return Status::Ok();
}

Status ReadData(const json& object, std::map<std::string, std::string>& out) {
    const auto it = object.find("data");
    if (it == object.end()) return Status::Ok();
    if (!it->is_object()) return Status::Error("\"data\" is not an object");
    for (const auto& [key, value] : it->items()) {
        if (!value.is_string())
            return Status::Error("\"data\" member \"" + Printable(key) + "\" is not a string");
        out[key] = value.get<std::string>();
    }
    return Status::Ok();
}

}  // namespace

Result<PushMessage> PushMessageFile::Parse(std::string_view text) {
    // With exceptions off, bad JSON gives a discarded value instead of a throw, so that is tested
    // before root is used.
    const json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return Status::Error("not valid JSON");
    if (!root.is_object()) return Status::Error("not a JSON object");
    PushMessage message;
    // The reads have all run before the loop looks at the first Status. The first error in the
    // listed order is returned, and the partly filled message is dropped.
    for (const Status& read :
         {ReadString(root, "from", message.from), ReadString(root, "id", message.messageId),
          ReadString(root, "title", message.title), ReadString(root, "body", message.body),
          ReadData(root, message.data)}) {
        if (!read) return read;
    }
    return message;
}

}  // namespace platform
