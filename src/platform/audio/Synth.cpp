#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Filter.hpp"
#include "platform/audio/Noise.hpp"

namespace platform {

namespace {

constexpr int kEnvelopeBlock = 32;  // samples between exact envelope points; linear between

float FilterSample(Filter& filter, FilterType type, float x, float cutoff) {
    switch (type) {
        case FilterType::none:
            return x;
        case FilterType::low:
            return filter.Low(x, cutoff);
        case FilterType::band:
            return filter.Band(x, cutoff);
        case FilterType::high:
            return filter.High(x, cutoff);
    }
    return x;
}

}  // namespace

float Tone::seconds() const {
    if (envelope.length > 0) return envelope.length;
    // Until the decay is 60 dB down.
    return envelope.attack + envelope.decay * 6.9f;
}

void Synth::Add(Pcm& out, double at, const Tone& tone, bool wrap) {
    const std::size_t frames = out.frames();
    if (frames == 0) return;
    const auto first = static_cast<long long>(std::llround(at * out.rate));
    const auto count = static_cast<long long>(std::ceil(tone.seconds() * static_cast<float>(out.rate)));
    if (count <= 0) return;
    Oscillator osc(tone.shape, out.rate);
    Oscillator lfo(Waveform::sine, out.rate);
    Noise noise(tone.seed);
    Filter filter(out.rate, tone.resonance);
    const float inverse = 1.0f / static_cast<float>(count);
    const float glideStep = std::pow(tone.glide, inverse);
    const float cutoffStep = std::pow(tone.cutoffGlide, inverse);
    const float dt = 1.0f / static_cast<float>(out.rate);
    float frequency = tone.frequency;
    float cutoff = tone.cutoff;
    const float left = tone.gain * std::cos((tone.pan + 1) * 0.785398163f);
    const float right = tone.gain * std::sin((tone.pan + 1) * 0.785398163f);
    const float mono = tone.gain;
    const auto channels = static_cast<std::size_t>(out.channels);
    float envFrom = tone.envelope.At(0), envTo = envFrom;
    for (long long i = 0; i < count; ++i) {
        if (i % kEnvelopeBlock == 0) {
            envFrom = envTo;
            envTo = tone.envelope.At(static_cast<float>(i + kEnvelopeBlock) * dt);
        }
        const long long index = first + i;
        if (index < 0) continue;
        if (!wrap && static_cast<std::size_t>(index) >= frames) break;
        const float blend = static_cast<float>(i % kEnvelopeBlock) * (1.0f / kEnvelopeBlock);
        const float env = envFrom + (envTo - envFrom) * blend;
        float f = frequency;
        if (tone.vibrato > 0) f *= 1 + tone.vibrato * lfo.Next(tone.vibratoRate);
        float x = tone.noise < 1 ? osc.Next(f) : 0;
        if (tone.noise > 0) x = x * (1 - tone.noise) + noise.Next() * tone.noise;
        x = FilterSample(filter, tone.filter, x, cutoff) * env;
        frequency *= glideStep;
        cutoff *= cutoffStep;
        const std::size_t at2 = (static_cast<std::size_t>(index) % frames) * channels;
        if (channels == 1) {
            out.samples[at2] += x * mono;
        } else {
            out.samples[at2] += x * left;
            out.samples[at2 + 1] += x * right;
        }
    }
}

void Synth::Add(Pcm& out, double at, const Pcm& part, float gain, bool wrap) {
    const std::size_t frames = out.frames();
    if (frames == 0) return;
    const auto first = static_cast<long long>(std::llround(at * out.rate));
    const auto channels = static_cast<std::size_t>(out.channels);
    const auto partChannels = static_cast<std::size_t>(part.channels);
    for (std::size_t i = 0; i < part.frames(); ++i) {
        const long long index = first + static_cast<long long>(i);
        if (index < 0) continue;
        if (!wrap && static_cast<std::size_t>(index) >= frames) break;
        const std::size_t to = (static_cast<std::size_t>(index) % frames) * channels;
        for (std::size_t c = 0; c < channels; ++c) {
            out.samples[to + c] += gain * part.samples[i * partChannels + std::min(c, partChannels - 1)];
        }
    }
}

void Synth::FoldLoop(Pcm& longer, std::size_t loopFrames) {
    const std::size_t total = longer.frames();
    if (loopFrames == 0 || loopFrames >= total) return;
    const std::size_t fade = std::min(total - loopFrames, loopFrames);
    const auto channels = static_cast<std::size_t>(longer.channels);
    for (std::size_t i = 0; i < fade; ++i) {
        // Equal power: noise and tone both keep their loudness through the seam.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
        const float in = std::sin(t * 1.5707963f), out = std::cos(t * 1.5707963f);
        for (std::size_t c = 0; c < channels; ++c) {
            float& head = longer.samples[i * channels + c];
            head = head * in + longer.samples[(loopFrames + i) * channels + c] * out;
        }
    }
    longer.samples.resize(loopFrames * channels);
}

void Synth::Normalize(Pcm& pcm, float peak) {
    float loudest = 0;
    for (float s : pcm.samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : pcm.samples) s *= scale;
}

void Synth::SoftClip(Pcm& pcm) {
    for (float& s : pcm.samples) s = std::tanh(s);
}

void Synth::FadeEdges(Pcm& pcm, double seconds) {
    const std::size_t frames = pcm.frames();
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

float Synth::Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

}  // namespace platform
