// Included first and alone: the header must bring everything it uses.
#include <gtest/gtest.h>

#include "platform/core/Event.hpp"

namespace {

int calls = 0;
void Count(int) { ++calls; }

TEST(EventHeader, CompilesOnItsOwnAndRaises) {
    platform::Event<int> event;
    event.Add(&Count);
    event.Raise(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
