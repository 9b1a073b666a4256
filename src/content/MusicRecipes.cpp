#include "content/MusicRecipes.hpp"

#include <array>
#include <map>
#include <utility>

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
constexpr double kBar = 4 * kBeat;
constexpr int kPassBars = 4;         // one round of the chords
constexpr float kCeiling = 0.9f;     // each loop's loudest
using Chord = std::array<float, 3>;  // MIDI notes, lowest first
using Progression = std::array<Chord, kPassBars>;

int Bars(const Pcm& out) { return static_cast<int>(out.seconds() / kBar + 0.5); }
const Chord& ChordOf(const Progression& chords, int bar) {
    return chords[static_cast<std::size_t>(bar % kPassBars)];
}

Envelope Pad(float length) { return Envelope::Held(length, 0.25f, 0.5f); }

// One instrument's notes, each pitch and length made once and then copied wherever it is played.
class Instrument {
public:
    explicit Instrument(Tone tone) : tone_(tone) {}
    // `beats` > 0 holds the note that long (its envelope's length); 0 keeps the tone's own.
    void Play(Pcm& out, double at, float note, float pan = 0, double beats = 0, float gain = 1) {
        const auto length = static_cast<float>(beats * kBeat);
        auto made = notes_.find({note, length});
        if (made == notes_.end()) {
            Tone tone = tone_;
            tone.frequency = Synth::Midi(note);
            tone.gain = 1;
            if (length > 0) tone.envelope.length = length;
            made = notes_.emplace(std::pair{note, length}, Synth::Render(tone, out.rate)).first;
        }
        Synth::Add(out, at, made->second, tone_.gain * gain, true, pan);
    }

private:
    Tone tone_;  // gain applies as the note is copied
    std::map<std::pair<float, float>, Pcm> notes_;
};

// A note of a tune: when (in beats from its start), which, and for how many beats.
struct Step {
    double beat;
    float note;
    double beats;
};

// A chord a bar, its notes spread across the stereo field.
void Pads(Pcm& out, const Progression& chords, const Tone& pad) {
    Instrument pads(pad);
    const float pans[] = {-0.45f, 0.0f, 0.45f};
    for (int bar = 0; bar < Bars(out); ++bar) {
        for (std::size_t i = 0; i < 3; ++i) pads.Play(out, kBar * bar, ChordOf(chords, bar)[i], pans[i]);
    }
}

// Eighth notes up and down the chord, an octave up, left and right by turns.
void Arpeggio(Pcm& out, const Progression& chords, int fromBar, int toBar, float gain) {
    Instrument pluck(
        Tone{.shape = Waveform::triangle, .envelope = Envelope::Pluck(0.16f, 0.45f), .gain = gain});
    const int order[] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (int i = 0; i < 8; ++i) {
            const float note = ChordOf(chords, bar)[static_cast<std::size_t>(order[i])] + 12;
            pluck.Play(out, kBar * bar + i * kBeat / 2, note, i % 2 == 0 ? -0.3f : 0.3f);
        }
    }
}

Pcm Hat(int rate) {
    return Synth::Render(Tone{.noise = 1,
                              .seed = 77,
                              .filter = FilterType::high,
                              .cutoff = 7500,
                              .envelope = Envelope::Pluck(0.012f, 0.05f)},
                         rate);
}

// A round sine thump, with the beater's click and a gliding overtone: the part of a kick that a
// phone's speaker, which plays little under 300 Hz, can give.
Pcm Kick(int rate) {
    Pcm kick =
        Synth::Render(Tone{.frequency = 130, .glide = 0.35f, .envelope = Envelope::Pluck(0.08f, 0.3f)}, rate);
    Synth::Add(kick, 0,
               Tone{.noise = 1,
                    .seed = 3,
                    .filter = FilterType::band,
                    .cutoff = 1500,
                    .resonance = 1.4f,
                    .envelope = Envelope::Strike(0.012f, 0.0005f),
                    .gain = 0.55f});
    Synth::Add(kick, 0,
               Tone{.shape = Waveform::triangle,
                    .frequency = 390,
                    .glide = 0.4f,
                    .filter = FilterType::low,
                    .cutoff = 2200,
                    .envelope = Envelope::Pluck(0.05f, 0.15f),
                    .gain = 0.35f});
    return kick;
}

Pcm Snare(int rate) {
    Pcm snare = Synth::Render(Tone{.noise = 1,
                                   .seed = 5,
                                   .filter = FilterType::band,
                                   .cutoff = 1800,
                                   .envelope = Envelope::Pluck(0.07f, 0.25f)},
                              rate);
    Synth::Add(snare, 0, Tone{.frequency = 190, .envelope = Envelope::Pluck(0.05f, 0.15f), .gain = 0.55f});
    return snare;
}

void MenuBass(Pcm& out, const Progression& chords) {
    // A round sine, and a saw over it whose harmonics carry the line on a small speaker.
    Instrument bass(Tone{.envelope = Envelope::Pluck(0.35f, 0.9f), .gain = 0.5f});
    Instrument edge(Tone{.shape = Waveform::saw,
                         .filter = FilterType::low,
                         .cutoff = 1800,
                         .cutoffGlide = 0.35f,
                         .envelope = Envelope::Pluck(0.15f, 0.9f),
                         .gain = 0.1f});
    for (int bar = 0; bar < Bars(out); ++bar) {
        const float root = ChordOf(chords, bar)[0] - 24;
        for (const auto& [beat, note] : {std::pair{0.0, root}, std::pair{2.0, root + 7}}) {
            bass.Play(out, kBar * bar + beat * kBeat, note);
            edge.Play(out, kBar * bar + beat * kBeat, note + 12);
        }
    }
}

// The second pass's tune, over C, Am, F and G: (beat, note, beats).
constexpr Step kBellTune[] = {{0, 76, 2}, {2, 74, 1}, {3, 72, 1},  {4, 72, 2},  {6, 69, 2},
                              {8, 69, 1}, {9, 72, 1}, {10, 77, 2}, {12, 74, 3}, {15, 71, 1}};

void Bells(Pcm& out, int fromBar) {
    Instrument bell(Tone{.envelope = Envelope::Strike(0.5f), .gain = 0.16f});
    Instrument shimmer(Tone{.envelope = Envelope::Strike(0.25f), .gain = 0.05f});
    for (const Step& s : kBellTune) {
        const double at = kBar * fromBar + s.beat * kBeat;
        bell.Play(out, at, s.note, 0.15f);
        shimmer.Play(out, at, s.note + 12, 0.15f);
    }
}

// The street's riff: two bars in A minor pentatonic, played twice a pass.
constexpr Step kRiff[] = {{0, 76, 0.5}, {0.5, 79, 0.5}, {1, 81, 1},   {2.5, 79, 0.5}, {3, 76, 1},
                          {4, 74, 0.5}, {4.5, 76, 0.5}, {5, 72, 1.5}, {6.5, 69, 0.5}, {7, 72, 1}};

void Riff(Pcm& out, int fromBar, float transpose, float gain) {
    Instrument lead(Tone{.shape = Waveform::square,
                         .vibrato = 0.006f,
                         .filter = FilterType::low,
                         .cutoff = 2400,
                         .envelope = Envelope{0.01f, 0.3f, 0.6f, 0.05f, 0},
                         .gain = 0.14f});
    for (int half = 0; half < 2; ++half) {
        for (const Step& s : kRiff) {
            // The answer climbs a step where the call fell.
            const float lift = half == 1 && s.beat >= 4 ? 2.0f : 0.0f;
            lead.Play(out, kBar * fromBar + (s.beat + 8 * half) * kBeat, s.note + lift + transpose, -0.2f,
                      s.beats * 0.9, gain);
        }
    }
}

}  // namespace

void MusicRecipes::Menu(Pcm& out) {
    // C, Am, F, G: soft triangle pads, a round bass and light hats; first a plucked arpeggio,
    // then a bell tune, and a roll of hats back into the start.
    const Progression chords{Chord{60, 64, 67}, Chord{57, 60, 64}, Chord{53, 57, 60}, Chord{55, 59, 62}};
    Pads(out, chords,
         Tone{.shape = Waveform::triangle,
              .vibrato = 0.004f,
              .envelope = Pad(static_cast<float>(kBar) + 0.3f),
              .gain = 0.11f});
    MenuBass(out, chords);
    Arpeggio(out, chords, 0, kPassBars, 0.16f);
    Bells(out, kPassBars);
    const Pcm hat = Hat(out.rate);
    for (double at = kBeat / 2; at < out.seconds(); at += kBeat) Synth::Add(out, at, hat, 0.05f, true, 0.35f);
    for (int i = 0; i < 4; ++i)
        Synth::Add(out, out.seconds() - kBeat + i * kBeat / 4, hat, 0.03f + 0.01f * i, true, -0.3f);
    Synth::Normalize(out, 0.8f);
    Synth::LimitLoop(out, 1.4f, kCeiling);
}

void MusicRecipes::Play(Pcm& out) {
    // Am, F, C, G four times: the riff, a plucked line instead, the riff an octave up, and a
    // breakdown (half the kicks, held bass) that ends in a snare fill. Kick on every beat,
    // snare on two and four, eighth-note bass and sixteenth-note hats.
    const Progression chords{Chord{57, 60, 64}, Chord{53, 57, 60}, Chord{48, 52, 55}, Chord{55, 59, 62}};
    Pads(out, chords,
         Tone{.shape = Waveform::triangle,
              .vibrato = 0.005f,
              .envelope = Pad(static_cast<float>(kBar) + 0.3f),
              .gain = 0.08f});
    const Pcm kick = Kick(out.rate), snare = Snare(out.rate), hat = Hat(out.rate);
    Instrument bass(Tone{.shape = Waveform::saw,
                         .filter = FilterType::low,
                         .cutoff = 1500,
                         .cutoffGlide = 0.45f,
                         .envelope = Envelope::Pluck(0.1f, 0.24f),
                         .gain = 0.3f});
    Instrument held(Tone{.shape = Waveform::saw,
                         .filter = FilterType::low,
                         .cutoff = 900,
                         .envelope = Envelope::Held(0, 0.02f, 0.3f),
                         .gain = 0.22f});
    const int bars = Bars(out);
    for (int bar = 0; bar < bars; ++bar) {
        const double start = kBar * bar;
        const bool breakdown = bar / kPassBars == 3 && bar % kPassBars < 2;
        const bool fill = bar == bars - 1;
        for (int beat = 0; beat < 4; ++beat) {
            const double at = start + beat * kBeat;
            if (!breakdown || beat % 2 == 0) Synth::Add(out, at, kick, 0.8f, true);
            if (beat % 2 == 1 && !(fill && beat == 3)) Synth::Add(out, at, snare, 0.45f, true, 0.1f);
        }
        if (fill) {  // sixteenths over the last two beats, louder as they go
            for (int i = 0; i < 8; ++i)
                Synth::Add(out, start + 2 * kBeat + i * kBeat / 4, snare, 0.2f + 0.04f * i, true, 0.1f);
        }
        const double hatStep = breakdown ? kBeat / 2 : kBeat / 4;
        for (double at = start; at < start + kBar - 1e-9; at += hatStep)
            Synth::Add(out, at, hat, 0.04f, true, 0.3f);
        const float root = ChordOf(chords, bar)[0] - 12;
        if (breakdown) {
            held.Play(out, start, root - 12, 0, 3.8);
            continue;
        }
        for (int i = 0; i < 8; ++i)
            bass.Play(out, start + i * kBeat / 2, root - 12 + (i % 2 == 1 ? 12.0f : 0.0f));
    }
    Riff(out, 0, 0, 1);
    Arpeggio(out, chords, kPassBars, 2 * kPassBars, 0.13f);
    Riff(out, 2 * kPassBars, 12, 0.75f);  // softer up there, where the ear is keenest
    // Louder than the menu's and leaning on the limiter more: the street's sounds play over it.
    Synth::Normalize(out, 0.8f);
    Synth::LimitLoop(out, 2.2f, kCeiling);
}

}  // namespace content
