/*
 * Builds and shapes sound in interleaved float buffers. A tone is mixed in by working out its
 * fixed parts once, then running a block loop specialised for its filter and channel layout; the
 * block state is refreshed every few samples while oscillator, noise and filter carry their state
 * onward. Finished buffers can be mixed in the same way, at a start time that may lie before the
 * buffer or wrap round a loop. Mixing adds to what is already there, so levels can pass full scale
 * until one of the level steps is run. Those steps work in place on the whole buffer.
 */
#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Filter.hpp"
#include "platform/audio/Limiter.hpp"
#include "platform/audio/Noise.hpp"

namespace platform {

namespace {

// At 44100 frames per second this is about 0.7 ms. The cutoff and vibrato hold still within a
// block, while the envelope runs in a straight line between the exact points.
constexpr int kBlock = 32;  // samples between exact envelope, vibrato and cutoff points

// What stays fixed through a note, worked out once.
struct Voice {
    // Synth::Add fills this struct by position, so the order of the members matters.
    Oscillator osc;
    Noise noise;
    Filter filter;
    float toneMix, noiseMix;
    float left, right;  // gains; `left` alone for mono
};

// With no filter the sample passes through and the filter's state is never touched.
template <FilterType kFilter>
float Filtered(Filter& filter, float x) {
    if constexpr (kFilter == FilterType::low) return filter.Next(x).low;
    if constexpr (kFilter == FilterType::band) return filter.Next(x).band;
    if constexpr (kFilter == FilterType::high) return filter.Next(x).high;
    return x;
}

// One block of samples with everything that could branch decided at compile time.
template <FilterType kFilter, bool kStereo>
void Block(Voice& v, float* samples, long long& index, long long frames, long long count, float& frequency,
           float glideStep, float env, float envStep, float vibrato) {
    // `index` and `frequency` are references and carry on into the next block. `env` is a copy,
    // since the caller works out an exact value for each block and rounding cannot build up.
    // Vibrato scales only what the oscillator gets, so it never drifts into the glide.
    for (long long k = 0; k < count; ++k) {
        float x = v.toneMix > 0 ? v.osc.Next(frequency * vibrato) * v.toneMix : 0;
        if (v.noiseMix > 0) x += v.noise.Next() * v.noiseMix;
        x = Filtered<kFilter>(v.filter, x) * env;
        env += envStep;
        frequency *= glideStep;
        if constexpr (kStereo) {
            samples[2 * index] += x * v.left;
            samples[2 * index + 1] += x * v.right;
        } else {
            samples[index] += x * v.left;
        }
        // Takes a wrapped note back to the loop's start. Without wrap the count was cut to fit, so
        // this can happen only after the last sample.
        if (++index == frames) index = 0;
    }
}

// Filter and layout are template arguments, not part of the signature, so every variant has the
// same pointer type and one `auto` fits them all.
template <FilterType kFilter>
auto BlockFor(bool stereo) {
    return stereo ? &Block<kFilter, true> : &Block<kFilter, false>;
}

auto BlockFor(FilterType filter, bool stereo) {
    switch (filter) {
        case FilterType::low:
            return BlockFor<FilterType::low>(stereo);
        case FilterType::band:
            return BlockFor<FilterType::band>(stereo);
        case FilterType::high:
            return BlockFor<FilterType::high>(stereo);
        case FilterType::none:
            break;
    }
    return BlockFor<FilterType::none>(stereo);
}

}  // namespace

// 60 dB is a factor of 1000 and 6.9 is about ln 1000. An attack of 0.01 and a decay of 0.2 give
// 1.39 seconds.
float Tone::seconds() const {
    if (envelope.length > 0) return envelope.length;
    // Until the decay is 60 dB down.
    return envelope.attack + envelope.decay * 6.9f;
}

void Synth::Add(Pcm& out, double at, const Tone& tone, bool wrap) {
    const auto frames = static_cast<long long>(out.frames());
    if (frames == 0) return;
    // An end position counted from the tone's own start, as `i` is, not the number of samples to
    // write.
    long long count = static_cast<long long>(std::ceil(tone.seconds() * static_cast<float>(out.rate)));
    long long index = std::llround(at * out.rate);
    long long i = 0;
    if (index < 0) {  // starts before the buffer: skip to its first sample
        // At 44100, a start of -0.01 s gives index -441: the first 441 samples are dropped, even
        // with wrap, and sample 441 lands on frame 0.
        i = -index;
        index = 0;
    }
    if (wrap) {
        index %= frames;
    } else {
        if (index >= frames) return;
        count = std::min(count, i + frames - index);  // what fits before the end
    }
    // Maps -1..1 to 0..pi/2 for equal power: the centre gives both sides 0.707, and full left
    // gives 1 and 0.
    const float pan = (tone.pan + 1) * 0.785398163f;
    const bool stereo = out.channels == 2;
    Voice v{Oscillator(tone.shape, out.rate),
            Noise(tone.seed),
            Filter(out.rate, tone.resonance),
            1 - tone.noise,
            tone.noise,
            stereo ? tone.gain * std::cos(pan) : tone.gain,
            tone.gain * std::sin(pan)};
    const auto block = BlockFor(tone.filter, stereo);
    // The whole note's length, not the trimmed count, so a note cut off by the buffer's end glides
    // at the same speed as a complete one.
    const float total = static_cast<float>(std::ceil(tone.seconds() * static_cast<float>(out.rate)));
    const float inverse = 1.0f / std::max(total, 1.0f);
    const float glideStep = std::pow(tone.glide, inverse);
    const float cutoffStep = std::pow(tone.cutoffGlide, static_cast<float>(kBlock) * inverse);
    const float dt = 1.0f / static_cast<float>(out.rate);
    // Catches up with the glide over the samples skipped before the buffer; the cutoff below does
    // the same.
    float frequency = tone.frequency * std::pow(glideStep, static_cast<float>(i));
    float cutoff = tone.cutoff * std::pow(tone.cutoffGlide, static_cast<float>(i) * inverse);
    while (i < count) {
        const long long n = std::min<long long>(kBlock, count - i);
        const float env0 = tone.envelope.At(static_cast<float>(i) * dt);
        const float env1 = tone.envelope.At(static_cast<float>(i + n) * dt);
        // Past the attack and 90 dB down: the rest is inaudible, and numbers that small (denormal)
        // are slow to work with.
        if (env0 < 3e-5f && env1 <= env0 && static_cast<float>(i) * dt > tone.envelope.attack) break;
        // This block's end value is the next one's start value, so the envelope has no steps.
        const float envStep = (env1 - env0) / static_cast<float>(n);
        const float vibrato =
            tone.vibrato > 0
                ? 1 + tone.vibrato *
                          Oscillator::Sine(std::fmod(tone.vibratoRate * static_cast<float>(i) * dt, 1.0f))
                : 1;
        // Must come before the block runs, as the filter needs its cutoff for the first sample.
        if (tone.filter != FilterType::none) v.filter.SetCutoff(cutoff);
        cutoff *= cutoffStep;
        block(v, out.samples.data(), index, frames, n, frequency, glideStep, env0, envStep, vibrato);
        i += n;
    }
}

// The part's rate is not consulted: frames are added one for one, so both buffers should share a
// rate.
void Synth::Add(Pcm& out, double at, const Pcm& part, float gain, bool wrap, float pan) {
    const auto frames = static_cast<long long>(out.frames());
    const auto length = static_cast<long long>(part.frames());
    if (frames == 0 || length == 0) return;
    long long index = std::llround(at * out.rate);
    long long i = 0;
    if (index < 0) {
        i = -index;
        index = 0;
    }
    if (wrap) {
        index %= frames;
    } else if (index >= frames) {
        return;
    }
    const std::size_t channels = static_cast<std::size_t>(out.channels);
    const std::size_t partChannels = static_cast<std::size_t>(part.channels);
    const bool panned = partChannels == 1 && channels == 2;
    const float left = panned ? gain * std::cos((pan + 1) * 0.785398163f) : gain;
    const float right = panned ? gain * std::sin((pan + 1) * 0.785398163f) : gain;
    float* to = out.samples.data();
    const float* from = part.samples.data();
    // Runs up to the end of the buffer, then (when wrapping) on from its start.
    while (i < length) {
        // With 1000 frames, a start at 900 and a part of 250, the runs are 100 and then 150 from
        // frame 0. A wrapping part longer than the buffer goes round again and layers over itself.
        const long long run = std::min(length - i, frames - index);
        for (long long k = 0; k < run; ++k) {
            const std::size_t o = static_cast<std::size_t>(index + k) * channels;
            const std::size_t p = static_cast<std::size_t>(i + k) * partChannels;
            if (panned) {
                to[o] += left * from[p];
                to[o + 1] += right * from[p];
            } else {
                // Both gains are equal here. A part with fewer channels repeats its last one.
                for (std::size_t c = 0; c < channels; ++c)
                    to[o + c] += (c == 0 ? left : right) * from[p + std::min(c, partChannels - 1)];
            }
        }
        i += run;
        index = 0;
        if (!wrap) return;
    }
}

// The length is rounded up just as Add does it, so the whole tone fits. The buffer is mono, so the
// tone's pan has no effect.
Pcm Synth::Render(const Tone& tone, int rate) {
    Pcm pcm(rate, 1, static_cast<std::size_t>(std::ceil(tone.seconds() * static_cast<float>(rate))));
    Add(pcm, 0, tone);
    return pcm;
}

void Synth::FoldLoop(Pcm& longer, std::size_t loopFrames) {
    const std::size_t total = longer.frames();
    if (loopFrames == 0 || loopFrames >= total) return;
    // The fade can be no longer than the overhang or the loop itself; overhang beyond that is cut
    // unheard.
    const std::size_t fade = std::min(total - loopFrames, loopFrames);
    const auto channels = static_cast<std::size_t>(longer.channels);
    for (std::size_t i = 0; i < fade; ++i) {
        // Equal power: noise and tone both keep their loudness through the seam.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
        const float in = std::sin(t * 1.5707963f), out = std::cos(t * 1.5707963f);
        for (std::size_t c = 0; c < channels; ++c) {
            float& head = longer.samples[i * channels + c];
            // For a loop of 1000 frames, frame 0 becomes almost entirely old frame 1000, the
            // natural successor of frame 999, which is what hides the seam. By the end of the fade
            // the original start has taken over.
            head = head * in + longer.samples[(loopFrames + i) * channels + c] * out;
        }
    }
    longer.samples.resize(loopFrames * channels);
}

void Synth::LowPass(Pcm& pcm, float cutoff) {
    const auto channels = static_cast<std::size_t>(pcm.channels);
    for (std::size_t c = 0; c < channels; ++c) {
        // Fresh filters for each channel, since they remember past samples and would otherwise
        // carry one channel into the next.
        Filter first(pcm.rate, 0.7071f), second(pcm.rate, 0.7071f);
        first.SetCutoff(cutoff);
        second.SetCutoff(cutoff);
        for (std::size_t i = c; i < pcm.samples.size(); i += channels)
            pcm.samples[i] = second.Next(first.Next(pcm.samples[i]).low).low;
    }
}

void Synth::Normalize(Pcm& pcm, float peak) {
    float loudest = 0;
    for (float s : pcm.samples) loudest = std::max(loudest, std::fabs(s));
    // Silence would mean dividing by zero.
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : pcm.samples) s *= scale;
}

void Synth::LimitLoop(Pcm& loop, float drive, float ceiling) {
    struct Keep final : AudioSink {
        std::vector<float>& to;
        explicit Keep(std::vector<float>& to) : to(to) {}
        void Write(const float* interleaved, std::size_t frames) override {
            to.insert(to.end(), interleaved, interleaved + 2 * frames);
        }
    };
    const std::size_t frames = loop.frames();
    // The sink and the slices below assume two samples a frame; any other layout is left as it is,
    // without the drive.
    if (loop.channels != 2 || frames == 0) return;
    std::vector<float> limited;
    Keep keep(limited);
    Limiter limiter(keep, {.rate = loop.rate, .ceiling = ceiling});
    // Three quarters of a second before the seam: five of the release's time constants, after
    // which where the limiter started no longer shows.
    const std::size_t before = std::min(frames, static_cast<std::size_t>(0.75 * loop.rate));
    // Drives a copy, because parts of the loop are fed more than once and must start from the
    // original samples each time.
    const auto feed = [&](std::size_t from, std::size_t count) {
        std::vector<float> part(loop.samples.begin() + static_cast<std::ptrdiff_t>(2 * from),
                                loop.samples.begin() + static_cast<std::ptrdiff_t>(2 * (from + count)));
        for (float& s : part) s *= drive;
        limiter.Write(part.data(), count);
    };
    // A two-second loop at 44100 has 88200 frames: its last 33075 go in first, then all of it,
    // then enough of its start to cover the limiter's latency. The copy back skips those first
    // 33075, and relies on the limiter giving out frames in step with those it took.
    feed(frames - before, before);
    feed(0, frames);
    feed(0, std::min(frames, limiter.latency()));
    limiter.Finish();
    std::copy(limited.begin() + static_cast<std::ptrdiff_t>(2 * before),
              limited.begin() + static_cast<std::ptrdiff_t>(2 * (before + frames)), loop.samples.begin());
}

void Synth::SoftClip(Pcm& pcm) {
    // Bends every sample, not just the peaks: 0.5 becomes about 0.46 and 2 about 0.96.
    for (float& s : pcm.samples) s = std::tanh(s);
}

void Synth::FadeEdges(Pcm& pcm, double seconds) {
    const std::size_t frames = pcm.frames();
    // Half the frames at most, so the two fades never overlap. The default 0.003 s is 132 frames
    // at 44100, and the outermost frames become exactly zero.
    const auto fade = std::min(frames / 2, static_cast<std::size_t>(seconds * pcm.rate));
    const auto channels = static_cast<std::size_t>(pcm.channels);
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        for (std::size_t c = 0; c < channels; ++c) {
            pcm.samples[i * channels + c] *= g;
            pcm.samples[(frames - 1 - i) * channels + c] *= g;
        }
    }
}

// Twelve notes double the frequency: note 60 is nine below 69, which gives about 261.6 Hz.
float Synth::Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

}  // namespace platform
