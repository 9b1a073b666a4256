#pragma once
#include <string>
#include <utility>

namespace platform {

// The outcome of an engine operation that can fail for reasons outside the program (a file, an
// option, a device): ok, or a message that says what failed and why, ready for the log or the
// user. Programmer errors are assertions, never a Status. A plain value; copy it freely.
class Status {
public:
    static Status Ok() { return Status(); }
    static Status Error(std::string message) { return Status(std::move(message)); }

    bool ok() const { return message_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return message_; }

private:
    Status() = default;
    explicit Status(std::string message)
        : message_(message.empty() ? std::string("unknown error") : std::move(message)) {}

    std::string message_;
};

}  // namespace platform
