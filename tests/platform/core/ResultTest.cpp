/*
 * Checks that a Result holds either a value or an error with a message, using Half() as a function
 * that can fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Result.hpp"

namespace {

using platform::Result;
using platform::Status;

// Both returns convert to a Result: 8 gives the value 4, 7 gives the error "7 is odd".
Result<int> Half(int n) {
    if (n % 2 != 0) return Status::Error(std::to_string(n) + " is odd");
    return n / 2;
}

TEST(ResultTest, HoldsTheValueOrTheErrorThatSaysWhy) {
    const Result<int> even = Half(8);
    ASSERT_TRUE(even.ok());
    EXPECT_EQ(*even, 4);
    EXPECT_TRUE(even.status().ok());
    EXPECT_EQ(even.message(), "");

    const Result<int> odd = Half(7);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.message(), "7 is odd");
}

TEST(ResultTest, AnErrorWithoutAMessageStillSaysSomething) {
    const Result<int> failed = Status::Error("");
    EXPECT_EQ(failed.message(), "unknown error");
}

TEST(ResultTest, AMoveOnlyValueMovesOut) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(3);
    // A unique_ptr cannot be copied, so the Result is moved from to take its value out.
    std::unique_ptr<int> taken = std::move(made).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 3);
}

}  // namespace
