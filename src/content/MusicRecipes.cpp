/*
 * Mixes two looping tunes into the caller's silent buffer, layer by layer, placing each note by
 * its time in seconds. Instrument renders a pitch once and copies it from then on; drum hits are
 * likewise rendered once and copied. A table of four chords, one a bar, drives the pads and the
 * bass, so changing a chord moves both, but the riff in Play is written out separately and has to
 * be adapted by hand. Normalising comes last because it needs the whole mix.
 */
#include "content/MusicRecipes.hpp"

#include <array>
#include <map>

#include "platform/audio/Synth.hpp"

namespace content {

namespace {

using platform::Envelope;
using platform::FilterType;
using platform::Pcm;
using platform::Synth;
using platform::Tone;
using platform::Waveform;

constexpr double kBeat = 0.5;  // seconds
// Two seconds, so the four chords fill exactly the eight of kSeconds; a new tempo or chord count
// has to keep that product.
constexpr double kBar = 4 * kBeat;
using Chord = std::array<float, 3>;  // MIDI notes, lowest first

Envelope Pad(float length) { return Envelope::Held(length, 0.25f, 0.5f); }

void Note(Pcm& out, double at, const Tone& tone) { Synth::Add(out, at, tone, true); }

// One instrument's notes, each pitch made once and then copied wherever it is played.
class Instrument {
public:
    explicit Instrument(Tone tone) : tone_(tone) {}
    void Play(Pcm& out, double at, float note, float pan = 0) {
        // The cache is keyed by note alone, not by sample rate, so one Instrument must serve
        // buffers of a single rate.
        auto made = notes_.find(note);
        if (made == notes_.end()) {
            Tone tone = tone_;
            tone.frequency = Synth::Midi(note);
            // Cached at full gain because tone_.gain is applied in the copy below. Leaving it in
            // here would apply it twice: 0.5 would come out as 0.25.
            tone.gain = 1;
            made = notes_.emplace(note, Synth::Render(tone, out.rate)).first;
        }
        Synth::Add(out, at, made->second, tone_.gain, true, pan);
    }

private:
    Tone tone_;  // gain applies as the note is copied
    std::map<float, Pcm> notes_;
};

// A chord a bar, its notes spread across the stereo field.
void Pads(Pcm& out, const std::array<Chord, 4>& chords, const Tone& pad) {
    Instrument pads(pad);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const float pans[] = {-0.45f, 0.0f, 0.45f};
        for (std::size_t i = 0; i < 3; ++i)
            pads.Play(out, kBar * static_cast<double>(bar), chords[bar][i], pans[i]);
    }
}

void Hats(Pcm& out, double step, double from, float gain, float pan) {
    const Pcm hat = Synth::Render(Tone{.noise = 1,
                                       .seed = 77,
                                       .filter = FilterType::high,
                                       .cutoff = 7500,
                                       .envelope = Envelope::Pluck(0.012f, 0.05f)},
                                  out.rate);
    // Starting at 0.25 with a step of 0.5 gives 16 hats between the beats, the last at 7.75. The
    // end itself is left out, since a hat at 8 would wrap round and double one at 0.
    for (double at = from; at < MusicRecipes::kSeconds; at += step) Synth::Add(out, at, hat, gain, true, pan);
}

}  // namespace

void MusicRecipes::Menu(Pcm& out) {
    // C, Am, F, G: soft triangle pads, a plucked arpeggio, a round bass and light hats.
    const std::array<Chord, 4> chords{Chord{60, 64, 67}, Chord{57, 60, 64}, Chord{53, 57, 60},
                                      Chord{55, 59, 62}};
    // Each chord is given 2.3 s in a 2 s bar, so it overlaps the next, and the last one, starting
    // at 6, runs over the loop's end into its beginning.
    Pads(out, chords,
         Tone{.shape = Waveform::triangle,
              .vibrato = 0.004f,
              .envelope = Pad(static_cast<float>(kBar) + 0.3f),
              .gain = 0.11f});
    Instrument bass(Tone{.envelope = Envelope::Pluck(0.35f, 0.9f), .gain = 0.5f});
    Instrument pluck(
        Tone{.shape = Waveform::triangle, .envelope = Envelope::Pluck(0.16f, 0.45f), .gain = 0.16f});
    const int arpeggio[] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = kBar * static_cast<double>(bar);
        // Chords are stored root first, so two octaves below the lowest note is the bass: C at 60
        // gives 36, and the fifth, seven semitones up, gives 43 on the third beat.
        const float root = chords[bar][0] - 24;
        bass.Play(out, start, root);
        bass.Play(out, start + 2 * kBeat, root + 7);
        for (int i = 0; i < 8; ++i) {
            // The pattern picks chord notes by index, an octave up: the C bar plays 72, 76, 79,
            // 76, 72, 79, 76, 79, a quarter of a second apart.
            const float note = chords[bar][static_cast<std::size_t>(arpeggio[i])] + 12;
            pluck.Play(out, start + i * kBeat / 2, note, i % 2 == 0 ? -0.3f : 0.3f);
        }
    }
    Hats(out, kBeat, kBeat / 2, 0.05f, 0.35f);
    Synth::Normalize(out, 0.8f);
}

void MusicRecipes::Play(Pcm& out) {
    // Am, F, C, G with a kick on every beat, snare on two and four, eighth-note bass and a riff.
    const std::array<Chord, 4> chords{Chord{57, 60, 64}, Chord{53, 57, 60}, Chord{48, 52, 55},
                                      Chord{55, 59, 62}};
    Pads(out, chords,
         Tone{.shape = Waveform::triangle,
              .vibrato = 0.005f,
              .envelope = Pad(static_cast<float>(kBar) + 0.3f),
              .gain = 0.08f});
    const Pcm kick = Synth::Render(
        Tone{.frequency = 130, .glide = 0.35f, .envelope = Envelope::Pluck(0.08f, 0.3f)}, out.rate);
    Pcm snare = Synth::Render(Tone{.noise = 1,
                                   .seed = 5,
                                   .filter = FilterType::band,
                                   .cutoff = 1800,
                                   .envelope = Envelope::Pluck(0.07f, 0.25f)},
                              out.rate);
    // The tone is mixed into the snare's own buffer, not into the song, so every copy below
    // carries noise and body together.
    Synth::Add(snare, 0, Tone{.frequency = 190, .envelope = Envelope::Pluck(0.05f, 0.15f), .gain = 0.55f});
    Instrument bass(Tone{.shape = Waveform::saw,
                         .filter = FilterType::low,
                         .cutoff = 800,
                         .envelope = Envelope::Pluck(0.1f, 0.24f),
                         .gain = 0.32f});
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = kBar * static_cast<double>(bar);
        const float root = chords[bar][0] - 12;
        for (int beat = 0; beat < 4; ++beat) {
            const double at = start + beat * kBeat;
            Synth::Add(out, at, kick, 0.8f, true);
            // Beats count from 0 here, so the odd ones are two and four.
            if (beat % 2 == 1) Synth::Add(out, at, snare, 0.45f, true, 0.1f);
        }
        // The bass jumps an octave on each off-beat: in the Am bar root is 45, so the notes
        // alternate between 33 and 45.
        for (int i = 0; i < 8; ++i)
            bass.Play(out, start + i * kBeat / 2, root - 12 + (i % 2 == 1 ? 12.0f : 0.0f));
    }
    // A two-bar riff in A minor pentatonic, played twice: (beat, note, beats long).
    struct Step {
        double beat;
        float note;
        double beats;
    };
    const Step riff[] = {{0, 76, 0.5}, {0.5, 79, 0.5}, {1, 81, 1},   {2.5, 79, 0.5}, {3, 76, 1},
                         {4, 74, 0.5}, {4.5, 76, 0.5}, {5, 72, 1.5}, {6.5, 69, 0.5}, {7, 72, 1}};
    for (int half = 0; half < 2; ++half) {
        for (const Step& s : riff) {
            // Nine tenths of the written length leaves a small gap between notes: half a beat
            // sounds for 0.225 s instead of 0.25.
            const auto length = static_cast<float>(s.beats * kBeat * 0.9);
            // The second pass starts 8 beats later, and its last bar, over the G chord, is raised
            // two semitones: the 72 at beat 5 sounds at 6.5 s as 74.
            Note(out, (s.beat + 8 * half) * kBeat,
                 Tone{.shape = Waveform::square,
                      .frequency = Synth::Midi(s.note + (half == 1 && s.beat >= 4 ? 2.0f : 0.0f)),
                      .vibrato = 0.006f,
                      .filter = FilterType::low,
                      .cutoff = 2400,
                      .envelope = Envelope{0.01f, 0.3f, 0.6f, 0.05f, length},
                      .gain = 0.14f,
                      .pan = -0.2f});
        }
    }
    Hats(out, kBeat / 4, 0, 0.04f, 0.3f);
    Synth::Normalize(out, 0.8f);
}

}  // namespace content
