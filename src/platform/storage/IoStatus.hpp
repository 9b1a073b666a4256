#pragma once
#include <string>
#include <utility>

namespace platform {

// The outcome of a file operation: ok, or a message that says what failed and why, ready for the
// log. A plain value; copy it freely.
class IoStatus {
public:
    static IoStatus Ok() { return IoStatus(); }
    static IoStatus Error(std::string message) { return IoStatus(std::move(message)); }

    bool ok() const { return message_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return message_; }

private:
    IoStatus() = default;
    explicit IoStatus(std::string message)
        : message_(message.empty() ? std::string("unknown error") : std::move(message)) {}

    std::string message_;
};

}  // namespace platform
