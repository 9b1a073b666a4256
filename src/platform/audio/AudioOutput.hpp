#pragma once
#include <cstddef>

#include "platform/audio/SoundBank.hpp"
#include "platform/audio/VoiceParams.hpp"
#include "platform/core/Status.hpp"

namespace platform {

// The device under the audio system: a fixed number of voice slots that each play one sound.
// The system decides which of its voices get a slot; the output only plays what it is told.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual int slotCount() const = 0;
    // Makes and uploads every sound of the bank; the sound ids are the bank's.
    virtual Status Load(const SoundBank& bank) = 0;
    // Plays `sound` in the slot from `offset` seconds into it (a voice that comes back after
    // being crowded out starts where it would be by now).
    virtual void Start(int slot, SoundId sound, const VoiceParams& params, double offset) = 0;
    virtual void Update(int slot, const VoiceParams& params) = 0;
    virtual void Stop(int slot) = 0;
    // Renders `frames` of the mix to its sink, for outputs that run on game time (headless).
    // Devices that play in real time mix on their own and ignore it.
    virtual void Mix(std::size_t /*frames*/) {}
    virtual int mixRate() const { return 44100; }
    // Holds the device's own playback where it is, silent, or lets it go on (the page hidden, the
    // window iconified). Outputs that mix on game time have nothing to hold.
    virtual void SetSuspended(bool /*suspended*/) {}
};

// No device: every call is accepted and nothing is heard. A run without a sound card, or a
// headless run that writes no sound, still plays its sounds in the same way.
class SilentOutput final : public AudioOutput {
public:
    explicit SilentOutput(int slots = 32) : slots_(slots) {}
    int slotCount() const override { return slots_; }
    Status Load(const SoundBank&) override { return Status::Ok(); }
    void Start(int, SoundId, const VoiceParams&, double) override {}
    void Update(int, const VoiceParams&) override {}
    void Stop(int) override {}

private:
    int slots_;
};

}  // namespace platform
