#pragma once
#include <memory>

#include "app/AppOptions.hpp"
#include "platform/core/Status.hpp"

namespace platform {
class Limiter;
class Scene;
class WavFile;
}  // namespace platform

namespace app {

// The run's sound device. Headless with --audio-out, OpenAL Soft's loopback device mixes on game
// time through a limiter into the WAV file; other headless runs play silently (the same voices,
// nothing mixed); a window swaps in the machine's playback device once it is open. Owns the
// limiter and the WAV file, which must outlive the scene's audio system.
class AudioSetup {
public:
    static constexpr int kSlots = 32;  // sounds heard at once; more play on silently

    AudioSetup();
    ~AudioSetup();
    AudioSetup(const AudioSetup&) = delete;
    AudioSetup& operator=(const AudioSetup&) = delete;

    // Adds the scene's AudioSystem; an error when the WAV file or the loopback device fails.
    platform::Status Install(platform::Scene& scene, const AppOptions& options);
    // The window's: the default playback device, or silence with one warning when there is none.
    void OpenDevice(platform::Scene& scene);
    // Completes the WAV file, when there is one.
    platform::Status Close();

private:
    std::unique_ptr<platform::WavFile> wav_;
    std::unique_ptr<platform::Limiter> limiter_;  // in front of the file
};

}  // namespace app
