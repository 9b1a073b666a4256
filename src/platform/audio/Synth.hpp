#pragma once
#include <cstddef>

#include "platform/audio/Pcm.hpp"
#include "platform/audio/Tone.hpp"

namespace platform {

// The synthesiser's mixing desk: notes added into a buffer, loops made seamless, levels set.
// Every sound of the game is made from these at start-up, so nothing ships as a file.
class Synth {
public:
    // Adds the tone from `at` seconds on. With `wrap`, what runs past the end continues from the
    // start (a note ringing over the seam of a loop).
    static void Add(Pcm& out, double at, const Tone& tone, bool wrap = false);
    // Adds `part` (mono, or as many channels as `out`) from `at` seconds, scaled; a mono part in a
    // stereo buffer is panned (-1 left .. 1 right) as a tone is. Copying a note made once is far
    // cheaper than making it again, so repeated notes are made once and added many times.
    static void Add(Pcm& out, double at, const Pcm& part, float gain, bool wrap = false, float pan = 0);
    // The tone alone, in a mono buffer of its own length.
    static Pcm Render(const Tone& tone, int rate);

    // `longer` holds the loop and then some: the overhang is crossfaded into the start and cut,
    // so the loop's end runs into its start without a click.
    static void FoldLoop(Pcm& longer, std::size_t loopFrames);
    // Takes away what lies above `cutoff` Hz, 24 dB an octave past it (two Butterworth stages).
    static void LowPass(Pcm& pcm, float cutoff);
    // Scales so that the loudest sample is `peak`; silence stays silence.
    static void Normalize(Pcm& pcm, float peak);
    // A soft ceiling for mixes that may add up past full scale.
    static void SoftClip(Pcm& pcm);
    // A stereo loop made louder: `drive` times as loud into a limiter held to `ceiling` (see
    // Limiter), its peaks eased down rather than clipped. The limiter runs into the loop from
    // its own end and on into its own start, so the seam is limited as any other moment.
    static void LimitLoop(Pcm& stereoLoop, float drive, float ceiling);
    // A few milliseconds of fade at both ends, against clicks on start and stop.
    static void FadeEdges(Pcm& pcm, double seconds = 0.003);

    // Equal temperament from A4 = 440 Hz; note 69 is A4, 60 is middle C.
    static float Midi(float note);
};

}  // namespace platform
