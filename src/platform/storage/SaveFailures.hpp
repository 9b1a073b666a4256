#pragma once

namespace platform {

// How many saves this run did not reach lasting storage: a write that failed or was refused (a
// file left alone), or in the browser a copy of the data folder to IndexedDB that failed. The
// game compares the count with the one it last told the player about. Process-wide, main thread
// only.
class SaveFailures {
public:
    static void Report() { ++count_; }
    static long count() { return count_; }

private:
    static inline long count_ = 0;
};

}  // namespace platform
