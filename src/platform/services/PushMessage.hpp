#pragma once
#include <map>
#include <string>

namespace platform {

// A push message as the client hands it over.
struct PushMessage {
    std::string from;  // sender identifier
    std::string messageId;
    std::string title;  // the notification's two lines
    std::string body;
    std::map<std::string, std::string> data;  // key/value payload
};

struct TokenReceivedEventArgs {
    std::string token;  // registration token: a secret, never to be logged or stored
};

struct MessageReceivedEventArgs {
    PushMessage message;
};

}  // namespace platform
