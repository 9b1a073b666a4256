#pragma once
#include <map>
#include <vector>

#include "platform/audio/AudioOutput.hpp"

namespace audio_test {

// An output that only remembers what it was told: which sound each slot plays, from where in
// it, and how loud.
class FakeOutput final : public platform::AudioOutput {
public:
    struct Slot {
        bool playing = false;
        platform::SoundId sound = 0;
        double offset = 0;  // where the last start began, seconds into the sound
        platform::VoiceParams params;
    };

    explicit FakeOutput(int slots) : slots_(static_cast<std::size_t>(slots)) {}
    int slotCount() const override { return static_cast<int>(slots_.size()); }
    platform::Status Load(const platform::SoundBank&) override { return platform::Status::Ok(); }
    void Start(int slot, platform::SoundId sound, const platform::VoiceParams& params,
               double offset) override {
        slots_[static_cast<std::size_t>(slot)] = Slot{true, sound, offset, params};
        ++starts;
    }
    void Update(int slot, const platform::VoiceParams& params) override {
        slots_[static_cast<std::size_t>(slot)].params = params;
    }
    void Stop(int slot) override { slots_[static_cast<std::size_t>(slot)].playing = false; }
    void SetSuspended(bool on) override { suspended = on; }

    const std::vector<Slot>& slots() const { return slots_; }
    int playing() const {
        int n = 0;
        for (const Slot& s : slots_) n += s.playing ? 1 : 0;
        return n;
    }
    // The slot playing `sound`, or null.
    const Slot* Playing(platform::SoundId sound) const {
        for (const Slot& s : slots_) {
            if (s.playing && s.sound == sound) return &s;
        }
        return nullptr;
    }
    int starts = 0;
    bool suspended = false;

private:
    std::vector<Slot> slots_;
};

}  // namespace audio_test
