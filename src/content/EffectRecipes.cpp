/*
 * Synthesises the game's sound effects by layering short tones and filtered noise into a buffer
 * the caller has already sized. Each recipe adds its layers at offsets in seconds and levels the
 * mix last; nothing clears the buffer first, so it should arrive silent. One-shots also get
 * softened edges. Loops must join end to start instead, either by folding an overhang over the
 * beginning or by fitting their strokes to the buffer's length. Noise layers carry fixed seeds,
 * each different, so layers don't share a noise pattern.
 */
#include "content/EffectRecipes.hpp"

#include <cmath>

#include "platform/audio/Noise.hpp"
#include "platform/audio/Synth.hpp"

namespace content {

namespace {

using platform::Envelope;
using platform::FilterType;
using platform::Pcm;
using platform::Synth;
using platform::Tone;
using platform::Waveform;

constexpr float kPeak = 0.9f;  // every effect is levelled to this; the table sets the balance

// The loop is made with some overhang, which is then folded over its start.
template <class Render>
void Loop(Pcm& out, double fadeSeconds, Render render) {
    // The wanted length is noted before the buffer grows. A fade of 0.1 s at 48000 frames a
    // second, for instance, renders 4800 extra frames.
    const std::size_t frames = out.frames();
    Pcm longer(out.rate, out.channels, frames + static_cast<std::size_t>(fadeSeconds * out.rate));
    render(longer);
    // The tail past the wanted length is blended into the opening, so the last frame runs on into
    // the first. Noise needs this, as it has no period that could line up by itself.
    Synth::FoldLoop(longer, frames);
    out = std::move(longer);
}

// Levels the sound; a one-shot also gets soft edges (a loop's edges must meet as they are).
void Finish(Pcm& out, bool loop = false) {
    // Because the mix is levelled here, a recipe's gains matter only relative to each other:
    // doubling all of them changes nothing. Fading comes second and touches just the outer 2 ms.
    Synth::Normalize(out, kPeak);
    if (!loop) Synth::FadeEdges(out, 0.002);
}

}  // namespace

// A low falling thump carries the weight and a brief, darkening noise burst adds the scuff. Both
// die away within a few hundredths of a second, so quick steps stay distinct.
void EffectRecipes::Step(Pcm& out) {
    Synth::Add(out, 0,
               Tone{.frequency = 120, .glide = 0.5f, .envelope = Envelope::Strike(0.03f), .gain = 0.9f});
    Synth::Add(out, 0,
               Tone{.noise = 1,
                    .seed = 7,
                    .filter = FilterType::low,
                    .cutoff = 2200,
                    .cutoffGlide = 0.3f,
                    .envelope = Envelope::Strike(0.025f),
                    .gain = 0.7f});
    Finish(out);
}

void EffectRecipes::Click(Pcm& out) {
    // The square's third harmonic, 4800 Hz, falls just under the 5000 cutoff and the fifth, 8000
    // Hz, above it, which keeps the click bright without harshness.
    Synth::Add(out, 0,
               Tone{.shape = Waveform::square,
                    .frequency = 1600,
                    .filter = FilterType::low,
                    .cutoff = 5000,
                    .envelope = Envelope::Strike(0.008f),
                    .gain = 0.6f});
    // An octave below the square and slightly longer, to give the click some body.
    Synth::Add(out, 0, Tone{.frequency = 800, .envelope = Envelope::Strike(0.012f), .gain = 0.5f});
    Finish(out);
}

void EffectRecipes::Coin(Pcm& out) {
    // B5 then E6, a bell with its octave.
    for (const auto& [at, note] : {std::pair{0.0, 83.0f}, std::pair{0.07, 88.0f}}) {
        // Converts the note number to hertz: 83 gives about 988 and 88 about 1319.
        const float f = Synth::Midi(note);
        Synth::Add(out, at,
                   Tone{.shape = Waveform::triangle,
                        .frequency = f,
                        .envelope = Envelope::Strike(0.16f),
                        .gain = 0.7f});
        // The octave fades twice as fast as the note under it, so each strike starts bright and
        // mellows. The second pair starts at 0.07 s, while the first still rings.
        Synth::Add(out, at, Tone{.frequency = 2 * f, .envelope = Envelope::Strike(0.08f), .gain = 0.3f});
    }
    Finish(out);
}

void EffectRecipes::Tick(Pcm& out) {
    // Pitch and noise are both over within hundredths of a second, so repeated ticks don't run
    // together.
    Synth::Add(out, 0, Tone{.frequency = 1400, .envelope = Envelope::Strike(0.014f, 0.0005f), .gain = 0.8f});
    Synth::Add(out, 0,
               Tone{.noise = 1,
                    .seed = 3,
                    .filter = FilterType::band,
                    .cutoff = 3000,
                    .resonance = 2,
                    .envelope = Envelope::Strike(0.006f, 0.0005f),
                    .gain = 0.6f});
    Finish(out);
}

void EffectRecipes::Hit(Pcm& out) {
    // Three layers make the blow: a falling low tone for weight, noise whose cutoff drops quickly
    // for the impact, and a shorter muffled square for the knock.
    Synth::Add(out, 0, Tone{.frequency = 95, .glide = 0.4f, .envelope = Envelope::Strike(0.16f), .gain = 1});
    Synth::Add(out, 0,
               Tone{.noise = 1,
                    .seed = 11,
                    .filter = FilterType::low,
                    .cutoff = 2500,
                    .cutoffGlide = 0.15f,
                    .envelope = Envelope::Strike(0.12f),
                    .gain = 0.7f});
    Synth::Add(out, 0,
               Tone{.shape = Waveform::square,
                    .frequency = 230,
                    .glide = 0.5f,
                    .filter = FilterType::low,
                    .cutoff = 1400,
                    .envelope = Envelope::Strike(0.07f),
                    .gain = 0.4f});
    Finish(out);
}

void EffectRecipes::Revive(Pcm& out) {
    // C5 E5 G5 C6 climbing, over a rising shimmer.
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // Notes start 0.1 s apart but ring for longer, so they overlap into a chord. The last one
        // enters at 0.3 s.
        Synth::Add(out, 0.1 * i,
                   Tone{.shape = Waveform::triangle,
                        .frequency = Synth::Midi(notes[i]),
                        .vibrato = 0.01f,
                        .envelope = Envelope::Strike(0.22f, 0.005f),
                        .gain = 0.6f});
    }
    // A quiet tone gliding upwards beneath all four notes; its gain of 0.15 against 0.6 keeps it
    // in the background.
    Synth::Add(
        out, 0,
        Tone{.frequency = 500, .glide = 4, .envelope = Envelope::Held(0.7f, 0.05f, 0.3f), .gain = 0.15f});
    Finish(out);
}

void EffectRecipes::Win(Pcm& out) {
    // G4 C5 E5, then a held G5 over the C major chord: brass-like saws through a lowpass.
    const float lead[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) {
        // Pickup notes start at 0, 0.14 and 0.28 s, each held for 0.13 s so that the next is heard
        // as a new attack.
        Synth::Add(out, 0.14 * i,
                   Tone{.shape = Waveform::saw,
                        .frequency = Synth::Midi(lead[i]),
                        .filter = FilterType::low,
                        .cutoff = 2600,
                        .envelope = Envelope::Held(0.13f, 0.01f, 0.04f),
                        .gain = 0.5f});
    }
    // The fourth beat, 3 x 0.14 = 0.42 s. The chord and the noise hit below use the same start, so
    // a change of tempo has to move them all.
    Synth::Add(out, 0.42,
               Tone{.shape = Waveform::saw,
                    .frequency = Synth::Midi(79),
                    .vibrato = 0.008f,
                    .filter = FilterType::low,
                    .cutoff = 3000,
                    .cutoffGlide = 0.5f,
                    .envelope = Envelope::Held(1.3f, 0.02f, 0.5f),
                    .gain = 0.5f});
    // The lead's G is already sounding, so just C and E are added, softer and duller than the
    // lead.
    for (float note : {72.0f, 76.0f}) {
        Synth::Add(out, 0.42,
                   Tone{.shape = Waveform::square,
                        .frequency = Synth::Midi(note),
                        .filter = FilterType::low,
                        .cutoff = 1800,
                        .envelope = Envelope::Held(1.3f, 0.02f, 0.5f),
                        .gain = 0.2f});
    }
    Synth::Add(out, 0.42,
               Tone{.noise = 1,
                    .seed = 5,
                    .filter = FilterType::band,
                    .cutoff = 1800,
                    .envelope = Envelope::Strike(0.12f),
                    .gain = 0.35f});
    // Brass, not a whistle: nothing of the saws' sharp edges above 8 kHz.
    Synth::LowPass(out, 8000);
    // Levelling has to follow the lowpass. The filter changes the peak, and levelling first would
    // leave the result off its target.
    Finish(out);
}

void EffectRecipes::CarEngine(Pcm& out) {
    // Whole cycles of 55 and 110 Hz in the second, so the tones loop; the rumble is folded.
    Loop(out, 0.1, [](Pcm& pcm) {
        // Taken from the lengthened buffer, not from the requested length, so the layers also fill
        // the overhang that gets folded.
        const float seconds = static_cast<float>(pcm.seconds());
        // The wobble rate of 9 is a whole number too, so over one second the vibrato also returns
        // to where it began. A rate of 9.5 would leave the pitch out of step at the join.
        Synth::Add(pcm, 0,
                   Tone{.shape = Waveform::saw,
                        .frequency = 55,
                        .vibrato = 0.02f,
                        .vibratoRate = 9,
                        .filter = FilterType::low,
                        .cutoff = 420,
                        .resonance = 1.2f,
                        .envelope = Envelope::Held(seconds, 0, 0),
                        .gain = 0.8f});
        // An octave above the saw and much quieter, to thicken the drone.
        Synth::Add(pcm, 0,
                   Tone{.shape = Waveform::square,
                        .frequency = 110,
                        .filter = FilterType::low,
                        .cutoff = 300,
                        .envelope = Envelope::Held(seconds, 0, 0),
                        .gain = 0.25f});
        Synth::Add(pcm, 0,
                   Tone{.noise = 1,
                        .seed = 21,
                        .filter = FilterType::low,
                        .cutoff = 250,
                        .envelope = Envelope::Held(seconds, 0, 0),
                        .gain = 0.6f});
    });
    Finish(out, true);
}

void EffectRecipes::CarHorn(Pcm& out) {
    // Two notes about a major third apart, G4 and B4, sounded together with the same envelope as a
    // double horn.
    for (float f : {392.0f, 494.0f}) {
        Synth::Add(out, 0,
                   Tone{.shape = Waveform::square,
                        .frequency = f,
                        .filter = FilterType::low,
                        .cutoff = 1800,
                        .envelope = Envelope::Held(0.42f, 0.01f, 0.06f),
                        .gain = 0.5f});
    }
    Finish(out);
}

void EffectRecipes::CrashCar(Pcm& out) {
    // A revving engine, and tyres squealing as it is flung across.
    Synth::Add(out, 0,
               Tone{.shape = Waveform::saw,
                    .frequency = 70,
                    .glide = 2.4f,
                    .vibrato = 0.03f,
                    .vibratoRate = 14,
                    .filter = FilterType::low,
                    .cutoff = 700,
                    .cutoffGlide = 2,
                    .envelope = Envelope::Held(1.4f, 0.02f, 0.4f),
                    .gain = 0.8f});
    // Narrow, resonant noise for the rubber, paired with the sliding tone below. Both start at
    // 0.05 s with the same envelope, so they are heard as one squeal.
    Synth::Add(out, 0.05,
               Tone{.noise = 0.6f,
                    .seed = 9,
                    .filter = FilterType::band,
                    .cutoff = 2600,
                    .resonance = 6,
                    .envelope = Envelope::Held(1.0f, 0.05f, 0.3f),
                    .gain = 0.5f});
    Synth::Add(out, 0.05,
               Tone{.frequency = 2100,
                    .glide = 0.85f,
                    .vibrato = 0.02f,
                    .vibratoRate = 23,
                    .envelope = Envelope::Held(1.0f, 0.05f, 0.3f),
                    .gain = 0.2f});
    // Both squeal layers end before the engine does, as the engine is held for 1.4 s against their
    // 1.0.
    Finish(out);
}

void EffectRecipes::Crash(Pcm& out) {
    // The low thud and the crunch start at once; the crunch loses its highs as it decays.
    Synth::Add(out, 0, Tone{.frequency = 70, .glide = 0.5f, .envelope = Envelope::Strike(0.2f), .gain = 1});
    Synth::Add(out, 0,
               Tone{.noise = 1,
                    .seed = 13,
                    .filter = FilterType::low,
                    .cutoff = 3500,
                    .cutoffGlide = 0.2f,
                    .envelope = Envelope::Strike(0.25f),
                    .gain = 0.8f});
    // Bent metal: partials that are not harmonics of each other.
    for (float f : {310.0f, 467.0f, 733.0f, 1187.0f}) {
        // Against the lowest partial the others stand at about 1.5, 2.4 and 3.8, so no common
        // pitch emerges. Four layers at 0.12 add up to less than the thud alone.
        Synth::Add(out, 0.01,
                   Tone{.shape = Waveform::square,
                        .frequency = f,
                        .filter = FilterType::low,
                        .cutoff = 2500,
                        .envelope = Envelope::Strike(0.3f),
                        .gain = 0.12f});
    }
    // Glass, a little after.
    Synth::Add(out, 0.06,
               Tone{.noise = 1,
                    .seed = 17,
                    .filter = FilterType::high,
                    .cutoff = 4500,
                    .envelope = Envelope::Strike(0.35f),
                    .gain = 0.35f});
    Finish(out);
}

void EffectRecipes::SignCreak(Pcm& out) {
    // Stick and slip: a slow, wavering saw whose every tooth rings a resonant band.
    Synth::Add(out, 0,
               Tone{.shape = Waveform::saw,
                    .frequency = 28,
                    .glide = 1.6f,
                    .vibrato = 0.25f,
                    .vibratoRate = 3,
                    .filter = FilterType::band,
                    .cutoff = 850,
                    .cutoffGlide = 1.3f,
                    .resonance = 9,
                    .envelope = Envelope::Held(0.85f, 0.12f, 0.25f),
                    .gain = 1});
    // At 28 teeth a second the pulses are about 36 ms apart, slow enough to be heard as separate
    // catches and not as a note.
    Finish(out);
}

void EffectRecipes::SignThud(Pcm& out) {
    // A dull thump with muffled noise for the board's weight.
    Synth::Add(out, 0, Tone{.frequency = 75, .glide = 0.6f, .envelope = Envelope::Strike(0.1f), .gain = 1});
    Synth::Add(out, 0,
               Tone{.noise = 1,
                    .seed = 19,
                    .filter = FilterType::low,
                    .cutoff = 900,
                    .envelope = Envelope::Strike(0.06f),
                    .gain = 0.7f});
    // The knock follows 5 ms behind the thump, too close to hear as a second blow.
    Synth::Add(out, 0.005,
               Tone{.shape = Waveform::square,
                    .frequency = 330,
                    .filter = FilterType::low,
                    .cutoff = 1800,
                    .envelope = Envelope::Strike(0.09f),
                    .gain = 0.25f});
    Finish(out);
}

void EffectRecipes::HydrantHiss(Pcm& out) {
    // Both layers are noise, so the loop depends wholly on the 0.15 s fold for a join without a
    // click.
    Loop(out, 0.15, [](Pcm& pcm) {
        const float seconds = static_cast<float>(pcm.seconds());
        Synth::Add(pcm, 0,
                   Tone{.noise = 1,
                        .seed = 23,
                        .filter = FilterType::high,
                        .cutoff = 2500,
                        .envelope = Envelope::Held(seconds, 0, 0),
                        .gain = 0.6f});
        // The first layer is broad hiss above 2500 Hz; this one adds an emphasis around 6000 Hz.
        // Its different seed keeps it from being a filtered copy of the first.
        Synth::Add(pcm, 0,
                   Tone{.noise = 1,
                        .seed = 29,
                        .filter = FilterType::band,
                        .cutoff = 6000,
                        .resonance = 1.5f,
                        .envelope = Envelope::Held(seconds, 0, 0),
                        .gain = 0.5f});
    });
    Finish(out, true);
}

void EffectRecipes::DrainPipe(Pcm& out) {
    Loop(out, 0.15, [](Pcm& pcm) {
        const float seconds = static_cast<float>(pcm.seconds());
        // Low rumble for the flow, with a resonant band at 450 Hz below to suggest the hollow
        // pipe.
        Synth::Add(pcm, 0,
                   Tone{.noise = 1,
                        .seed = 31,
                        .filter = FilterType::low,
                        .cutoff = 900,
                        .envelope = Envelope::Held(seconds, 0, 0),
                        .gain = 0.7f});
        Synth::Add(pcm, 0,
                   Tone{.noise = 1,
                        .seed = 37,
                        .filter = FilterType::band,
                        .cutoff = 450,
                        .resonance = 2,
                        .envelope = Envelope::Held(seconds, 0, 0),
                        .gain = 0.5f});
        // Bubbles: short rising blips at uneven times.
        platform::Noise pick(41);
        for (int i = 0; i < 14; ++i) {
            // Time is cut into 14 slots and each bubble is shifted within its own. With a pick of
            // 0, bubble 3 lands at 3.5 / 14, a quarter of the way through. Picks from -1 to 1 stay
            // inside the slot, so bubbles never bunch up or leave long gaps.
            const double at = (i + 0.5 * (pick.Next() + 1)) * seconds / 14;
            // The same picks give 350 to 850 Hz, with 600 in the middle. Position is drawn before
            // pitch; reversing the two draws would change the whole pattern.
            const float f = 350 + 250 * (pick.Next() + 1);
            Synth::Add(pcm, at,
                       Tone{.frequency = f,
                            .glide = 1.6f,
                            .envelope = Envelope::Strike(0.03f, 0.004f),
                            .gain = 0.25f});
        }
    });
    Finish(out, true);
}

void EffectRecipes::Hammer(Pcm& out) {
    // Weight and contact come first: a deep falling thump, and noise that is gone in a few
    // hundredths of a second.
    Synth::Add(out, 0, Tone{.frequency = 60, .glide = 0.6f, .envelope = Envelope::Strike(0.14f), .gain = 1});
    Synth::Add(out, 0,
               Tone{.noise = 1,
                    .seed = 43,
                    .filter = FilterType::low,
                    .cutoff = 3000,
                    .cutoffGlide = 0.2f,
                    .envelope = Envelope::Strike(0.03f),
                    .gain = 0.8f});
    // The ring of the struck metal. These partials are not multiples of 180, and they decay over
    // 0.28 s against the thump's 0.14, so the ring outlasts the blow.
    for (float f : {180.0f, 412.0f, 687.0f, 1023.0f}) {
        Synth::Add(out, 0, Tone{.frequency = f, .envelope = Envelope::Strike(0.28f), .gain = 0.22f});
    }
    Finish(out);
}

void EffectRecipes::Saw(Pcm& out) {
    // Two strokes a cycle, as the cutter's arms move: push up the band, pull back down.
    const float stroke = static_cast<float>(out.seconds()) / 2;
    for (int i = 0; i < 2; ++i) {
        // Strokes start at 0 and at half the buffer. Held for 0.92 of a stroke, they leave a short
        // breath at each change of direction: in a 1 s loop, 0.46 s of sound in each 0.5 s.
        Synth::Add(out, stroke * static_cast<float>(i),
                   Tone{.shape = Waveform::saw,
                        .frequency = 95,
                        .vibrato = 0.1f,
                        .vibratoRate = 31,
                        .noise = 0.55f,
                        .seed = static_cast<std::uint32_t>(47 + i),
                        .filter = FilterType::band,
                        .cutoff = i == 0 ? 2200.0f : 3200.0f,
                        .cutoffGlide = i == 0 ? 1.5f : 0.66f,
                        .resonance = 2.5f,
                        .envelope = Envelope::Held(stroke * 0.92f, 0.06f, 0.1f),
                        .gain = 0.9f},
                   true);
    }
    // No folding is needed, as the strokes are laid out from the buffer's own length. Passing true
    // skips the edge fades, which would dip the sound at the join.
    Finish(out, true);
}

void EffectRecipes::Punches(Pcm& out) {
    // A punch with each hand per cycle: a swish, then the smack.
    const double half = out.seconds() / 2;
    for (int i = 0; i < 2; ++i) {
        // In a 1 s loop the smacks land at 0.1 and 0.6 s. The lead of 0.1 must stay above the 0.07
        // taken off below, or the first swish would start before the buffer.
        const double at = 0.1 + half * i;
        // Starts 0.07 s early and is held for 0.07 s, so the swish gives way just as the fist
        // lands.
        Synth::Add(out, at - 0.07,
                   Tone{.noise = 1,
                        .seed = static_cast<std::uint32_t>(53 + i),
                        .filter = FilterType::band,
                        .cutoff = 900,
                        .cutoffGlide = 2.5f,
                        .envelope = Envelope::Held(0.07f, 0.03f, 0.02f),
                        .gain = 0.3f},
                   true);
        // The smack is a falling thud plus a much shorter noise burst at the same instant.
        Synth::Add(out, at,
                   Tone{.frequency = 160, .glide = 0.4f, .envelope = Envelope::Strike(0.045f), .gain = 0.9f},
                   true);
        Synth::Add(out, at,
                   Tone{.noise = 1,
                        .seed = static_cast<std::uint32_t>(59 + i),
                        .filter = FilterType::low,
                        .cutoff = 2800,
                        .envelope = Envelope::Strike(0.018f),
                        .gain = 0.7f},
                   true);
    }
    Finish(out, true);
}

void EffectRecipes::Debris(Pcm& out) {
    // A falling whistle over a soft tumbling rattle.
    Synth::Add(out, 0,
               Tone{.frequency = 1900,
                    .glide = 0.4f,
                    .vibrato = 0.01f,
                    .vibratoRate = 7,
                    .envelope = Envelope::Held(0.9f, 0.08f, 0.15f),
                    .gain = 0.4f});
    // A square at 9 Hz is too slow to be a pitch; it works as a pulse under the noise, which gives
    // the tumbling. It is held for the same 0.9 s as the whistle.
    Synth::Add(out, 0,
               Tone{.shape = Waveform::square,
                    .frequency = 9,
                    .noise = 0.7f,
                    .seed = 61,
                    .filter = FilterType::band,
                    .cutoff = 900,
                    .resonance = 1.5f,
                    .envelope = Envelope::Held(0.9f, 0.05f, 0.2f),
                    .gain = 0.3f});
    Finish(out);
}

void EffectRecipes::DebrisLand(Pcm& out) {
    Synth::Add(out, 0, Tone{.frequency = 90, .glide = 0.55f, .envelope = Envelope::Strike(0.08f), .gain = 1});
    // A dull crunch and a few bits bouncing: thuds, not hiss, as many land in a run.
    Synth::Add(out, 0,
               Tone{.noise = 1,
                    .seed = 67,
                    .filter = FilterType::low,
                    .cutoff = 1500,
                    .envelope = Envelope::Strike(0.07f),
                    .gain = 0.8f});
    // Counting from 1 keeps the bounces after the landing and the gain division valid. They come
    // at 0.035, 0.07 and 0.105 s with gains of 0.3, 0.15 and 0.1, each a little higher in pitch
    // than the last.
    for (int i = 1; i < 4; ++i) {
        Synth::Add(out, 0.035 * i,
                   Tone{.noise = 1,
                        .seed = static_cast<std::uint32_t>(71 + i),
                        .filter = FilterType::band,
                        .cutoff = 1100 + 200.0f * static_cast<float>(i),
                        .resonance = 3,
                        .envelope = Envelope::Strike(0.012f),
                        .gain = 0.3f / static_cast<float>(i)});
    }
    Finish(out);
}

void EffectRecipes::ReverseBeep(Pcm& out) {
    // On for the first half of each second: 1 kHz has whole cycles, so the loop is seamless.
    Synth::Add(out, 0,
               Tone{.frequency = 1000,
                    .envelope = Envelope::Held(static_cast<float>(out.seconds()) / 2, 0.004f, 0.004f),
                    .gain = 0.8f});
    // A quiet square at the same pitch and with the same envelope gives the plain tone a buzzer's
    // edge. Keep the two envelopes equal, or one layer will sound on into the pause.
    Synth::Add(out, 0,
               Tone{.shape = Waveform::square,
                    .frequency = 1000,
                    .filter = FilterType::low,
                    .cutoff = 3000,
                    .envelope = Envelope::Held(static_cast<float>(out.seconds()) / 2, 0.004f, 0.004f),
                    .gain = 0.15f});
    // Levelled without edge fades, as for the other loops. The envelopes' own 4 ms ramps already
    // keep the beep from clicking on and off.
    Synth::Normalize(out, kPeak);
}

}  // namespace content
