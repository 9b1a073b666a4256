/*
 * Picks where the scene's sound goes and keeps the parts behind the WAV file alive. Install comes
 * first and adds the audio system with a loopback or a silent output; OpenDevice can later swap in
 * a real device. A set wav_ marks a recording run: OpenDevice then leaves the output alone, and
 * Close has a file to complete.
 */
#include "app/AudioSetup.hpp"

#include <cstdio>

#include "content/Sounds.hpp"
#include "platform/audio/AlOutput.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/Limiter.hpp"
#include "platform/audio/WavFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

namespace app {

// Defined here, where Limiter and WavFile are complete types, because the unique_ptr members need
// that to destroy them.
AudioSetup::AudioSetup() = default;
AudioSetup::~AudioSetup() = default;

platform::Status AudioSetup::Install(platform::Scene& scene, const AppOptions& options) {
    std::unique_ptr<platform::AudioOutput> output;
    if (!options.audioOut.empty()) {
        auto wav = platform::WavFile::Create(options.audioOut, platform::AlOutput::kRate, 2);
        if (!wav) return platform::Status::Error("--audio-out: " + wav.message());
        // The file hears what a player's device would: the mix through its limiter.
        auto limiter = std::make_unique<platform::Limiter>(**wav, platform::Limiter::Settings{});
        auto loopback = platform::AlOutput::OpenLoopback(*limiter, kSlots);
        if (!loopback) {
            (*wav)->Close();
            std::remove(options.audioOut.c_str());  // no empty file left behind by a run that never ran
            return platform::Status::Error("--audio-out: " + loopback.message());
        }
        // The members are set only once the loopback is open, so after a failed Install wav_ is
        // null and Close returns Ok. Moving the pointers does not move the limiter or the file
        // themselves.
        wav_ = std::move(*wav);
        limiter_ = std::move(limiter);
        output = std::move(*loopback);
    } else {
        output = std::make_unique<platform::SilentOutput>(kSlots);
    }
    scene.AddSystem<platform::AudioSystem>(content::Sounds::Bank(), std::move(output));
    return platform::Status::Ok();
}

void AudioSetup::OpenDevice(platform::Scene& scene) {
    auto* audio = platform::AudioSystem::Of(scene);
    if (!audio || wav_) return;
    auto device = platform::AlOutput::OpenDevice(kSlots);
    if (!device) {
        platform::Log::Warning("sound: " + device.message() + "; playing without sound");
        return;
    }
    if (const platform::Status status = audio->SetOutput(std::move(*device)); !status)
        platform::Log::Warning("sound: " + status.message() + "; playing without sound");
}

platform::Status AudioSetup::Close() {
    if (!wav_) return platform::Status::Ok();
    // The limiter feeds the file, so it must finish before the file closes.
    limiter_->Finish();
    return wav_->Close();
}

}  // namespace app
