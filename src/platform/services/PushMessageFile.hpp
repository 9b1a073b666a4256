#pragma once
#include <string>
#include <string_view>

#include "platform/core/Result.hpp"
#include "platform/services/PushMessage.hpp"

namespace platform {

// The file format of a message dropped into the inbox: one JSON object, UTF-8, every member
// optional, unknown members ignored:
//   { "from": "news", "id": "m-1", "title": "Hello", "body": "New outfits", "data": { "k": "v" } }
// from, id, title and body are strings; data is an object of strings.
class PushMessageFile {
public:
    // The message, or what is wrong with the file.
    static Result<PushMessage> Parse(std::string_view text);
};

}  // namespace platform
