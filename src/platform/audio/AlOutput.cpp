#include "platform/audio/AlOutput.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace platform {

namespace {

// The loopback extension's names, as its specification fixes them: the browser's OpenAL has no
// such extension (nor, perhaps, its header), and asks for it only at run time.
constexpr ALCenum kFormatChannels = 0x1990;  // ALC_FORMAT_CHANNELS_SOFT
constexpr ALCenum kFormatType = 0x1991;      // ALC_FORMAT_TYPE_SOFT
constexpr ALCenum kStereo = 0x1501;          // ALC_STEREO_SOFT
constexpr ALCenum kFloat = 0x1406;           // ALC_FLOAT_SOFT
constexpr ALCenum kHrtf = 0x1992;            // ALC_HRTF_SOFT
constexpr ALCenum kOutputLimiter = 0x199A;   // ALC_OUTPUT_LIMITER_SOFT
#ifdef __EMSCRIPTEN__
// The browser's OpenAL refuses a context for any attribute it does not know: the list ends here,
// and the compressor below is the limiter.
constexpr ALCint kLimiterOn[] = {0, 0};
#else
constexpr ALCint kLimiterOn[] = {kOutputLimiter, ALC_TRUE};  // OpenAL Soft's own
#endif
using OpenLoopbackFn = ALCdevice* (*)(const ALCchar*);
using FormatSupportedFn = ALCboolean (*)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
using RenderFn = void (*)(ALCdevice*, ALCvoid*, ALCsizei);

// Entry points looked up at run time; all three stay null when the extension is absent, and
// OpenLoopback needs every one.
struct Loopback {
    OpenLoopbackFn open = nullptr;
    FormatSupportedFn supported = nullptr;
    RenderFn render = nullptr;
};

Loopback FindLoopback() {
    Loopback fns;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fns;
    fns.open = reinterpret_cast<OpenLoopbackFn>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    fns.supported =
        reinterpret_cast<FormatSupportedFn>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    fns.render = reinterpret_cast<RenderFn>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return fns;
}

#ifdef __EMSCRIPTEN__
// The browser's OpenAL mixes into one gain node on its way to the speakers: a compressor set as
// a limiter goes between them. The body is JavaScript: clang-format would split its === into "== =".
// clang-format off
EM_JS(void, jaywalk_limit_output, (), {
    var ctx = AL.currentCtx;
    if (!ctx || !ctx.gain || typeof ctx.audioCtx.createDynamicsCompressor !== "function") return;
    var limiter = ctx.audioCtx.createDynamicsCompressor();
    limiter.threshold.value = -2;
    limiter.knee.value = 0;
    limiter.ratio.value = 20;
    limiter.attack.value = 0.002;
    limiter.release.value = 0.15;
    ctx.gain.disconnect();
    ctx.gain.connect(limiter);
    limiter.connect(ctx.audioCtx.destination);
});
// clang-format on
#endif

std::vector<std::int16_t> ToShorts(const Pcm& pcm) {
    std::vector<std::int16_t> out(pcm.samples.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Clamping first keeps the product within 16 bits: 1.7 becomes 1.0 and then 32767, and
        // -1.0 becomes -32767, so -32768 never occurs.
        const float s = std::clamp(pcm.samples[i], -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
    }
    return out;
}

}  // namespace

struct AlOutput::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    AudioSink* sink = nullptr;  // loopback only
    RenderFn render = nullptr;
    std::vector<ALuint> sources;
    std::vector<ALuint> buffers;
    std::vector<float> mixBuffer;

    // Contexts are process-wide state in OpenAL: make ours current before talking to it.
    void Use() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Handles a half-built object too: an open function that fails after opening the device leaves
    // the context null, and only the device is closed. The order matters, since OpenAL refuses to
    // delete a buffer attached to a source, and a context should not be current when it is
    // destroyed.
    ~Impl() {
        if (context) {
            Use();
            if (!sources.empty()) {
                alSourceStopv(static_cast<ALsizei>(sources.size()), sources.data());
                alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
            }
            if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

AlOutput::AlOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

AlOutput::~AlOutput() = default;

Result<std::unique_ptr<AlOutput>> AlOutput::OpenDevice(int slots) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) return Status::Error("no audio device");
    // The mix goes out loud (kMixGain): a limiter keeps it from clipping (see kLimiterOn).
    // clang-format off
    const ALCint attributes[] = {ALC_MONO_SOURCES, slots, ALC_STEREO_SOURCES, 4,
                                 kLimiterOn[0], kLimiterOn[1], 0};
    // clang-format on
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->context) return Status::Error("the audio device refused a context");
    std::unique_ptr<AlOutput> output(new AlOutput(std::move(impl)));
    output->MakeSources(slots);
#ifdef __EMSCRIPTEN__
    jaywalk_limit_output();
#endif
    return output;
}

Result<std::unique_ptr<AlOutput>> AlOutput::OpenLoopback(AudioSink& sink, int slots) {
    const Loopback fns = FindLoopback();
    if (!fns.open || !fns.supported || !fns.render)
        return Status::Error("the OpenAL library cannot render offline (no ALC_SOFT_loopback)");
    auto impl = std::make_unique<Impl>();
    impl->device = fns.open(nullptr);
    if (!impl->device) return Status::Error("the OpenAL loopback device cannot be opened");
    if (!fns.supported(impl->device, kRate, kStereo, kFloat))
        return Status::Error("the OpenAL loopback device cannot render 44.1 kHz float stereo");
    // No HRTF and no limiter of the library's: plain stereo panning and levels, whatever a
    // user's configuration says (the sink gets the mix as it is; the game's own Limiter sits there).
    // clang-format off
    const ALCint attributes[] = {kFormatChannels, kStereo, kFormatType, kFloat, ALC_FREQUENCY, kRate,
                                 ALC_MONO_SOURCES, slots, ALC_STEREO_SOURCES, 4,
                                 kHrtf, ALC_FALSE, kOutputLimiter, ALC_FALSE, 0};
    // clang-format on
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->context) return Status::Error("the OpenAL loopback device refused a context");
    // The sink and the render function are set only here; a playback output keeps both null, which
    // is how Mix tells the two kinds apart.
    impl->sink = &sink;
    impl->render = fns.render;
    std::unique_ptr<AlOutput> output(new AlOutput(std::move(impl)));
    output->MakeSources(slots);
    return output;
}

void AlOutput::MakeSources(int slots) {
    impl_->Use();
    // Distance and direction are worked out by the audio system; OpenAL only pans.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0);
    alListenerf(AL_GAIN, kMixGain);
    for (int i = 0; i < slots; ++i) {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;  // the library's own limit: play with fewer
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        impl_->sources.push_back(source);
    }
}

void AlOutput::SetSuspended(bool suspended) {
    using PauseFn = void (*)(ALCdevice*);
    if (!impl_->device || impl_->sink || !alcIsExtensionPresent(impl_->device, "ALC_SOFT_pause_device"))
        return;
    const char* name = suspended ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
    if (auto fn = reinterpret_cast<PauseFn>(alcGetProcAddress(impl_->device, name))) fn(impl_->device);
}

int AlOutput::slotCount() const { return static_cast<int>(impl_->sources.size()); }

Status AlOutput::Load(const SoundBank& bank) {
    impl_->Use();
    // A second load needs the slots stopped first: OpenAL does not delete a buffer that is still
    // attached to a source.
    if (!impl_->buffers.empty()) {
        alDeleteBuffers(static_cast<ALsizei>(impl_->buffers.size()), impl_->buffers.data());
        impl_->buffers.clear();
    }
    impl_->buffers.resize(bank.size());
    alGetError();
    alGenBuffers(static_cast<ALsizei>(impl_->buffers.size()), impl_->buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        impl_->buffers.clear();
        return Status::Error("OpenAL cannot make the sound buffers");
    }
    for (std::size_t i = 0; i < bank.size(); ++i) {
        // The upload below copies the samples, so each sound's rendered data can go before the
        // next one is made.
        const Pcm pcm = bank.defs()[i].Render();
        const std::vector<std::int16_t> shorts = ToShorts(pcm);
        // OpenAL places only mono buffers in space; a stereo sound is not panned by its slot's
        // position.
        const ALenum format = pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(impl_->buffers[i], format, shorts.data(),
                     static_cast<ALsizei>(shorts.size() * sizeof(std::int16_t)), pcm.rate);
    }
    // One check covers the whole loop, because OpenAL keeps an error until it is read.
    if (alGetError() != AL_NO_ERROR) return Status::Error("OpenAL refused a sound buffer");
    return Status::Ok();
}

void AlOutput::Start(int slot, SoundId sound, const VoiceParams& params, double offset) {
    if (slot < 0 || slot >= slotCount() || sound >= impl_->buffers.size()) return;
    impl_->Use();
    const ALuint source = impl_->sources[static_cast<std::size_t>(slot)];
    // A source's buffer cannot be changed while it plays, so whatever the slot was playing is cut
    // off first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(impl_->buffers[sound]));
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    // Comes before the play call, so the first samples already have the right gain, pitch and
    // position.
    Update(slot, params);
    if (offset > 0) alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    alSourcePlay(source);
}

void AlOutput::Update(int slot, const VoiceParams& params) {
    if (slot < 0 || slot >= slotCount()) return;
    impl_->Use();
    const ALuint source = impl_->sources[static_cast<std::size_t>(slot)];
    alSourcef(source, AL_GAIN, params.gain);
    alSourcef(source, AL_PITCH, params.pitch);
    alSource3f(source, AL_POSITION, params.position.x, params.position.y, params.position.z);
}

void AlOutput::Stop(int slot) {
    if (slot < 0 || slot >= slotCount()) return;
    impl_->Use();
    const ALuint source = impl_->sources[static_cast<std::size_t>(slot)];
    alSourceStop(source);
    // Detaches the buffer, so this source no longer keeps it from being deleted.
    alSourcei(source, AL_BUFFER, 0);
}

// Needs no Use: the render call names its device instead of relying on the current context.
void AlOutput::Mix(std::size_t frames) {
    if (!impl_->render || !impl_->sink) return;
    // OpenAL Soft eases every change in over one render call: short calls keep a sound's start
    // and a change of level within a few milliseconds of the frame they belong to, as a real
    // device's small updates do.
    constexpr std::size_t kChunk = 128;
    // Two floats per frame, left and right; the buffer grows to the largest request and is then
    // reused.
    impl_->mixBuffer.resize(std::max(impl_->mixBuffer.size(), frames * 2));
    for (std::size_t done = 0; done < frames; done += kChunk) {
        // The last call takes the rest: 300 frames are rendered as 128, 128 and 44, at float
        // offsets 0, 256 and 512.
        const std::size_t count = std::min(kChunk, frames - done);
        impl_->render(impl_->device, impl_->mixBuffer.data() + 2 * done, static_cast<ALCsizei>(count));
    }
    if (frames > 0) impl_->sink->Write(impl_->mixBuffer.data(), frames);
}

}  // namespace platform
