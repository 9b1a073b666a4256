#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioOutput.hpp"
#include "platform/audio/AudioSink.hpp"
#include "platform/core/Result.hpp"

namespace platform {

// OpenAL (OpenAL Soft on the desktop, the browser's own in the web build) behind AudioOutput:
// one context, one buffer per sound, `slots` sources. Either the system's playback device,
// which mixes in real time on its own thread, or OpenAL Soft's loopback device, which mixes
// only when told to (Mix), on game time, so a headless run gives the same samples every time.
// Owns its device, context, buffers and sources; the sink of a loopback output must outlive it.
class AlOutput final : public AudioOutput {
public:
    static constexpr int kRate = 44100;
    // The whole mix's gain on its way out, loud enough for a phone's speaker: its peaks are left
    // to a limiter behind every output (OpenAL Soft's on the desktop, a compressor set as one in
    // the browser, the game's own Limiter in front of a loopback's sink).
    static constexpr float kMixGain = 1.7f;

    // The default playback device; an error when there is none.
    static Result<std::unique_ptr<AlOutput>> OpenDevice(int slots);
    // A loopback device rendering 44.1 kHz float stereo into `sink`; an error when the library
    // cannot render offline.
    static Result<std::unique_ptr<AlOutput>> OpenLoopback(AudioSink& sink, int slots);

    ~AlOutput() override;
    AlOutput(const AlOutput&) = delete;
    AlOutput& operator=(const AlOutput&) = delete;

    int slotCount() const override;
    Status Load(const SoundBank& bank) override;
    void Start(int slot, SoundId sound, const VoiceParams& params, double offset) override;
    void Update(int slot, const VoiceParams& params) override;
    void Stop(int slot) override;
    void Mix(std::size_t frames) override;
    int mixRate() const override { return kRate; }
    // Through ALC_SOFT_pause_device, where the library has it (OpenAL Soft, the browser's).
    void SetSuspended(bool suspended) override;

private:
    struct Impl;
    explicit AlOutput(std::unique_ptr<Impl> impl);
    void MakeSources(int slots);

    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
