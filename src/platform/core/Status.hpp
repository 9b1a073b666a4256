#pragma once
#include <string>
#include <utility>

namespace platform {

// The outcome of an engine operation that can fail for reasons outside the program (a file, an
// option, a device): ok, or a message that says what failed and why, ready for the log or the
// user, and of what kind the failure is (a caller such as main tells them apart by it, never by
// the message). Programmer errors are assertions, never a Status. A plain value; copy it freely.
class Status {
public:
    enum class Kind {
        ok,
        failed,
        busy,  // another program holds what was asked for; trying later may do
    };

    static Status Ok() { return Status(); }
    static Status Error(std::string message) { return Status(Kind::failed, std::move(message)); }
    static Status Busy(std::string message) { return Status(Kind::busy, std::move(message)); }

    bool ok() const { return kind_ == Kind::ok; }
    explicit operator bool() const { return ok(); }
    Kind kind() const { return kind_; }
    const std::string& message() const { return message_; }

private:
    Status() = default;
    Status(Kind kind, std::string message)
        : kind_(kind), message_(message.empty() ? std::string("unknown error") : std::move(message)) {}

    Kind kind_ = Kind::ok;
    std::string message_;
};

}  // namespace platform
