/*
 * Checks which handlers an Event calls, in what order, and what happens when the list changes
 * during a raise. The listeners write a line to the shared `heard` for each call, and the tests
 * compare that list with the expected one. The fixture empties it before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.hpp"

namespace {

using platform::Event;

std::vector<std::string> heard;

struct Listener {
    std::string name;
    Event<int>* event = nullptr;
    void OnValue(int v) { heard.push_back(name + ":" + std::to_string(v)); }
    void OnOther(int v) { heard.push_back(name + " other:" + std::to_string(v)); }
    // Writes its line first, then takes itself off the event that is calling it at that moment.
    void RemoveSelf(int v) {
        heard.push_back(name + " leaves:" + std::to_string(v));
        event->Remove(this, &Listener::RemoveSelf);
    }
    // Adds one more OnOther each time it runs, not just the first time.
    void AddOther(int v) {
        heard.push_back(name + " adds:" + std::to_string(v));
        event->Add(this, &Listener::OnOther);
    }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { heard.clear(); }
    Event<int> event;
    Listener a{"a", &event}, b{"b", &event};
};

TEST_F(EventTest, StartsWithOneEmptyHandlerAndRaisingItIsSafe) {
    EXPECT_EQ(event.Count(), 1u);
    event.Raise(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventTest, HandlersRunInTheOrderAdded) {
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnOther);
    event.Raise(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:7", "a:7", "b other:7"}));
}

// From a, b, a the last entry goes and leaves a, b. Removing the first would have left b, a.
TEST_F(EventTest, RemoveTakesTheLastMatchOnly) {
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Remove(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(EventTest, RemovingWhatWasNeverAddedDoesNothing) {
    event.Add(&a, &Listener::OnValue);
    event.Remove(&b, &Listener::OnValue);  // other instance
    event.Remove(&a, &Listener::OnOther);  // other method
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2"}));
    // The empty handler from the start plus the one for `a`.
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    event.Add(&a, &Listener::RemoveSelf);
    event.Add(&b, &Listener::AddOther);
    event.Add(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a leaves:1", "b adds:1", "a:1"}));
    heard.clear();
    event.Raise(2);
    // The OnOther added in the first raise is heard now. AddOther has just added a second one,
    // which again has to wait.
    EXPECT_EQ(heard, (std::vector<std::string>{"b adds:2", "a:2", "b other:2"}));
}

// SetUp does not reset this counter; the test below is its only user.
int freeCalls = 0;
void FreeHandler(int) { ++freeCalls; }

TEST_F(EventTest, FreeFunctionsAreHandlersToo) {
    event.Add(&FreeHandler);
    event.Raise(0);
    event.Remove(&FreeHandler);
    event.Raise(0);
    EXPECT_EQ(freeCalls, 1);
}

}  // namespace
