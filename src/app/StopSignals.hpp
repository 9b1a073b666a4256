#pragma once

namespace app {

// Ctrl-C (SIGINT) and SIGTERM end a run as its own end would: the loop stops before its next
// frame, the saves in hand finish, and every output is completed (the WAV file's header, the
// state dump, the log). The exit status then says which signal it was (128 + its number). A
// second one of the same kind ends the process at once, for a run that does not stop. The
// process's signal handlers; main thread only.
class StopSignals {
public:
    static void Install();
    // The signal that asked the run to stop, or 0.
    static int Caught();
    // "SIGINT" or "SIGTERM".
    static const char* Name(int signal);
};

}  // namespace app
