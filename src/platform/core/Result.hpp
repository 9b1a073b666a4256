#pragma once
#include <cassert>
#include <optional>
#include <utility>

#include "platform/core/Status.hpp"

namespace platform {

// A value, or the Status that says why there is none. Built from either; reading the value of a
// failed result is a programmer error. A plain value, like the T it holds.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit, so `return value;` reads
    Result(Status error) : status_(std::move(error)) {
        assert(!status_.ok() && "a Result needs a value or an error");
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Status& status() const { return status_; }
    // The error's message; empty when ok.
    const std::string& message() const { return status_.message(); }

    T& value() & {
        assert(ok());
        return *value_;
    }
    const T& value() const& {
        assert(ok());
        return *value_;
    }
    T&& value() && {
        assert(ok());
        return std::move(*value_);
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

private:
    std::optional<T> value_;
    Status status_ = Status::Ok();
};

}  // namespace platform
