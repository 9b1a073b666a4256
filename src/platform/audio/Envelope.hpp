#pragma once

namespace platform {

// Loudness over a note's life: a linear attack to 1, an exponential decay towards `sustain`,
// and from `release` seconds before the end (when the note has a length) a fall to silence.
struct Envelope {
    float attack = 0.005f;  // seconds
    float decay = 0.2f;     // seconds for the level to fall by two thirds of the way to sustain
    float sustain = 0;      // 0..1
    float release = 0.02f;  // seconds
    float length = 0;       // seconds of the note, release included; 0: as long as the decay lasts

    float At(float t) const;  // t in seconds since the note began

    // Struck: full almost at once, then falling away over `decay` seconds.
    static Envelope Strike(float decay, float attack = 0.002f) { return {attack, decay, 0, 0.01f, 0}; }
    // Plucked: struck, and cut off (softly) after `length` seconds at most.
    static Envelope Pluck(float decay, float length) { return {0.003f, decay, 0, 0.03f, length}; }
    // Held at full for `length` seconds, with soft edges.
    static Envelope Held(float length, float attack = 0.01f, float release = 0.05f) {
        return {attack, 0, 1, release, length};
    }
};

}  // namespace platform
