#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioGroup.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/audio/AudioStats.hpp"
#include "platform/audio/PlayOptions.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/audio/VoiceId.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneSystem.hpp"

namespace platform {

class Scene;
class GameObject;
class AudioListener;

// The game's sound: plays the bank's sounds as voices, in two groups (effects and music) with
// their own volume, on/off and ducking, heard from the listener (the camera). Owned by the
// scene (add it before the scene's objects are built, so listeners and sources find it).
//
// Every playing sound is a voice, and any number may play (up to kMaxVoices; past that the
// quietest, then the oldest, is cut). Each frame, at the render step, the loudest voices get the
// output's slots (music first) and the rest play on silently, keeping their place in time, so a
// sound crowded out comes back where it would be by now. Voices end on game time: a one-shot
// after its length, a loop when stopped, a voice that follows an object when that object is
// inactive or gone. With an output that mixes on game time, that frame's samples are mixed
// right after; what started during a frame is heard from that frame's start.
class AudioSystem final : public SceneSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::kSound;
    static constexpr std::size_t kMaxVoices = 256;
    static constexpr float kDuckedLevel = 0.3f;   // music under an advert or the second chance
    static constexpr float kDuckSeconds = 0.25f;  // to go down or come back up

    AudioSystem(std::shared_ptr<const SoundBank> bank, std::unique_ptr<AudioOutput> output);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Of(const Scene& scene);  // null when the scene has no sound

    // Loads the bank into the output (this is when sounds are synthesised). Also swaps in a new
    // device mid-run: voices carry on through it.
    Status SetOutput(std::unique_ptr<AudioOutput> output);
    const AudioOutput& output() const { return *output_; }

    // Starts a sound; an unknown name is one warning and an empty id. A start within the sound's
    // minGap of its last one is an empty id too, silently (counted in stats().thinned, not in
    // played()). Counted in played().
    VoiceId Play(std::string_view sound, const PlayOptions& options = {});
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;

    // Crossfades to a music loop; the one already playing is left alone. Empty: fades out.
    void PlayMusic(std::string_view track, float fadeSeconds = 0.6f);
    const std::string& musicTrack() const { return musicName_; }

    // The device's playback held where it is, silent (the page hidden, the window iconified), or
    // let go on; kept across a change of output.
    void SetSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    // Off is silent at once, and on again at once: voices keep running meanwhile.
    void SetGroupOn(AudioGroup group, bool on);
    bool groupOn(AudioGroup group) const { return groups_[Index(group)].on; }
    void SetGroupVolume(AudioGroup group, float volume);  // 0..1
    void SetDucked(AudioGroup group, bool ducked);
    bool ducked(AudioGroup group) const { return groups_[Index(group)].duckTarget < 1; }

    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    // How many times each sound was started, by name, in the bank's order; unplayed ones left out.
    std::vector<std::pair<std::string, int>> Played() const;
    int playCount(std::string_view sound) const;
    std::size_t voiceCount() const { return voices_.size(); }
    const AudioStats& stats() const { return stats_; }
    const SoundBank& bank() const { return *bank_; }

    void Render() override;

private:
    struct Group {
        bool on = true;
        float volume = 1;
        float duck = 1, duckTarget = 1;
    };
    struct Voice {
        std::uint32_t id = 0;
        SoundId sound = 0;
        AudioGroup group = AudioGroup::effects;
        double start = 0;   // game time
        double length = 0;  // seconds at pitch 1
        float volume = 1, pitch = 1;
        bool loop = false;
        bool positional = false;
        glm::vec3 position{0};
        Ref<GameObject> follow;
        bool following = false;
        float fade = 1, fadeTarget = 1, fadeRate = 0;  // rate: level per second
        int slot = -1;
        float gain = 0;      // what is heard this frame
        float priority = 0;  // who gets a slot
        bool dead = false;
        bool wins = false;  // gets a slot this frame
        VoiceParams sent;
    };

    static std::size_t Index(AudioGroup group) { return static_cast<std::size_t>(group); }
    void UpdateListener();
    void UpdateVoice(Voice& voice, double now, float dt);
    VoiceParams ParamsOf(const Voice& voice) const;
    float GainOf(const Voice& voice, float distanceGain) const;
    float DistanceGain(const Voice& voice, glm::vec3& relative) const;
    bool MakeRoom(float newPriority);
    void Release(Voice& voice);
    void RemoveDead();
    void AssignSlots(double now);
    double OffsetOf(const Voice& voice, double now) const;
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    std::shared_ptr<const SoundBank> bank_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<Voice> voices_;
    std::vector<std::uint32_t> slotOwner_;  // voice id per slot, 0 when free
    std::vector<std::size_t> ranked_;       // scratch: candidates for slots
    std::vector<int> counts_;
    std::vector<double> lastStart_;     // game time, per sound
    std::vector<std::string> unknown_;  // names already warned about
    std::vector<AudioListener*> listeners_;
    Group groups_[kAudioGroupCount];
    glm::vec3 listenerPosition_{0};
    glm::quat listenerRotation_{1, 0, 0, 0};
    std::uint32_t nextId_ = 1;
    std::uint32_t musicVoice_ = 0;
    std::string musicName_;
    bool suspended_ = false;
    long long framesMixed_ = 0;
    AudioStats stats_;
};

}  // namespace platform
