#pragma once

namespace platform {

// What the audio system did in its last frame, for benchmarks and the curious.
struct AudioStats {
    double voiceSeconds = 0;  // our part: voices moved, weighed, given to or taken from slots
    double mixSeconds = 0;    // the device mixing on game time (headless); 0 for real-time devices
    int voices = 0;           // playing, audible or not
    int audible = 0;          // holding an output slot
    long dropped = 0;         // sounds refused or cut since the start because too many played
    long thinned = 0;         // starts dropped since the start for coming within their sound's minGap
};

}  // namespace platform
