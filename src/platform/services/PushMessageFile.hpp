#pragma once
#include <string>
#include <string_view>
#include <variant>

#include "platform/services/PushMessage.hpp"

namespace platform {

// The file format of a message dropped into the inbox: one JSON object, UTF-8, every member
// optional, unknown members ignored:
//   { "from": "news", "id": "m-1", "title": "Hello", "body": "New outfits", "data": { "k": "v" } }
// from, id, title and body are strings; data is an object of strings.
class PushMessageFile {
public:
    using Result = std::variant<PushMessage, std::string>;  // the message, or what is wrong

    static Result Parse(std::string_view text);
};

}  // namespace platform
