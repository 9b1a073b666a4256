/*
 * Keeps a list of playing voices on game time and lends the output's limited slots to the loudest.
 * Play adds a voice without starting it on the device; Render then moves, fades and ends voices,
 * removes the dead, ranks the rest and tells the output what to start, update or stop. A voice and
 * its slot are tied from both sides, by Voice::slot and slotOwner_, so both must change together.
 * Pointers and indices into voices_ hold only until a voice is added or erased, which is why
 * voices are looked up again by id.
 */
#include "platform/audio/AudioSystem.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/audio/AudioListener.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kInaudible = 1e-4f;      // -80 dB: not worth a slot
constexpr float kHoldBonus = 1.25f;      // a voice with a slot keeps it against one a little louder
constexpr float kMusicPriority = 10.0f;  // music is never crowded out by effects
constexpr float kEdgeFade = 0.2f;        // the last fifth before maxDistance fades to nothing

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Compares with what the device was last sent, not with the previous frame, so slow drift adds up
// until it crosses a threshold and is sent.
bool Changed(const VoiceParams& a, const VoiceParams& b) {
    return std::fabs(a.gain - b.gain) > 1e-4f || std::fabs(a.pitch - b.pitch) > 1e-4f ||
           glm::any(glm::greaterThan(glm::abs(a.position - b.position), glm::vec3(1e-3f)));
}

}  // namespace

AudioSystem::AudioSystem(std::shared_ptr<const SoundBank> bank, std::unique_ptr<AudioOutput> output)
    : bank_(std::move(bank)) {
    counts_.assign(bank_->size(), 0);
    // Minus infinity lets a sound's first start pass the minGap test, even at game time 0.
    lastStart_.assign(bank_->size(), -std::numeric_limits<double>::infinity());
    voices_.reserve(kMaxVoices + 1);
    ranked_.reserve(kMaxVoices + 1);
    if (const Status status = SetOutput(std::move(output)); !status)
        Log::Warning("sound: " + status.message() + "; playing without sound");
}

AudioSystem::~AudioSystem() {
    // Listeners keep a pointer back to this system; clearing it leaves none pointing at a
    // destroyed one.
    for (AudioListener* listener : listeners_) listener->system_ = nullptr;
}

AudioSystem* AudioSystem::Of(const Scene& scene) { return scene.GetSystem<AudioSystem>(); }

Status AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    // Slot numbers belong to the old device, so they are forgotten before it is replaced. The next
    // Render gives slots out afresh and starts each winner at its current offset.
    for (Voice& voice : voices_) voice.slot = -1;
    output_ = std::move(output);
    Status status = output_->Load(*bank_);
    if (!status) output_ = std::make_unique<SilentOutput>(output_->slotCount());
    slotOwner_.assign(static_cast<std::size_t>(output_->slotCount()), 0);
    if (suspended_) output_->SetSuspended(true);
    return status;
}

void AudioSystem::SetSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    output_->SetSuspended(suspended);
}

VoiceId AudioSystem::Play(std::string_view sound, const PlayOptions& options) {
    const std::optional<SoundId> id = bank_->Find(sound);
    if (!id) {
        if (std::find(unknown_.begin(), unknown_.end(), sound) == unknown_.end()) {
            unknown_.emplace_back(sound);
            Log::Warning("sound: no sound is called \"" + std::string(sound) + "\"");
        }
        return {};
    }
    const SoundDef& def = bank_->at(*id);
    const double now = Time::time();
    // With a minGap of 0.05, a sound started at 10.00 is refused at 10.03 and accepted at 10.06. A
    // refusal leaves lastStart_ alone, so rapid repeats are thinned rather than shut out.
    if (def.minGap > 0 && now - lastStart_[*id] < def.minGap) {
        ++stats_.thinned;
        return {};
    }
    lastStart_[*id] = now;
    ++counts_[*id];
    Voice voice;
    voice.id = nextId_++;
    voice.sound = *id;
    voice.group = def.group;
    voice.start = now;
    voice.length = static_cast<double>(def.frames()) / def.rate;
    voice.volume = std::clamp(options.volume, 0.0f, 1.0f);
    // The lower bound also keeps a one-shot finite, since its end is reached at a speed of pitch:
    // 2 seconds of sound at 0.1 lasts 20.
    voice.pitch = std::clamp(options.pitch, 0.1f, 8.0f);
    voice.loop = def.loop;
    // Sounds with more than one channel ignore position and distance, even when a place or an
    // object is given.
    voice.positional = def.channels == 1 && (options.at || options.follow);
    if (options.at) voice.position = *options.at;
    // An object to follow overrides a fixed position when both are given.
    if (options.follow) {
        voice.follow = const_cast<GameObject*>(options.follow);
        voice.following = true;
        voice.position = options.follow->transform().position();
    }
    glm::vec3 relative;
    // Worked out now, with the listener where the last Render left it, because MakeRoom needs a
    // priority to compare before the voice is stored.
    voice.gain = GainOf(voice, DistanceGain(voice, relative));
    voice.priority = voice.gain + (voice.group == AudioGroup::music ? kMusicPriority : 0);
    if (voices_.size() >= kMaxVoices && !MakeRoom(voice.priority)) {
        ++stats_.dropped;
        return {};
    }
    voices_.push_back(std::move(voice));
    return VoiceId{voices_.back().id};
}

bool AudioSystem::MakeRoom(float newPriority) {
    // The quietest effect goes, the oldest of equals; a newcomer quieter than all is refused.
    Voice* victim = nullptr;
    for (Voice& v : voices_) {
        if (v.dead || v.group == AudioGroup::music) continue;
        if (!victim || v.priority < victim->priority || (v.priority == victim->priority && v.id < victim->id))
            victim = &v;
    }
    if (!victim || victim->priority > newPriority) return false;
    // The slot has to be given back before the voice is erased. RemoveDead then shifts the vector,
    // so victim must not be used after it.
    Release(*victim);
    victim->dead = true;
    ++stats_.dropped;
    RemoveDead();
    return true;
}

// Silences the device at once, but the entry stays in voices_, marked dead, until the next
// RemoveDead. An empty or outdated id does nothing.
void AudioSystem::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) {
        Release(*voice);
        voice->dead = true;
    }
}

// True also for a voice that holds no slot or is muted: it asks whether the voice is still
// running, not whether it is heard.
bool AudioSystem::IsPlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice && !voice->dead;
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    if (!id) return nullptr;
    for (Voice& v : voices_) {
        if (v.id == id.value) return &v;
    }
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    return const_cast<AudioSystem*>(this)->Find(id);
}

void AudioSystem::PlayMusic(std::string_view track, float fadeSeconds) {
    // A track whose voice has ended, or never started, does not count as playing, so asking for it
    // again tries once more.
    if (track == musicName_ && (track.empty() || IsPlaying(VoiceId{musicVoice_}))) return;
    // Level per second: a fade of 0.6 s gives about 1.67. Zero or less gives a rate so high that
    // the fade completes in one ordinary frame step.
    const float rate = fadeSeconds > 0 ? 1.0f / fadeSeconds : 1e6f;
    if (Voice* old = Find(VoiceId{musicVoice_})) {
        // The old voice fades from whatever level it has reached, and UpdateVoice ends it at 0.
        // Cut short at half level, it needs half the time.
        old->fadeTarget = 0;
        old->fadeRate = rate;
    }
    musicVoice_ = 0;
    musicName_ = std::string(track);
    if (track.empty()) return;
    const VoiceId started = Play(track);
    // Looked up after Play, which may have moved the voices. The fade is set to 0 before any
    // Render sees the voice, so it does not begin at full level.
    if (Voice* voice = Find(started)) {
        voice->fade = 0;
        voice->fadeRate = rate;
        musicVoice_ = started.value;
    }
}

void AudioSystem::SetGroupOn(AudioGroup group, bool on) {
    groups_[Index(group)].on = on;
    if (on) return;
    // At once, not at the next render: a device playing in real time must not run on.
    for (Voice& voice : voices_) {
        if (voice.group == group) Release(voice);
    }
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    groups_[Index(group)].volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::SetDucked(AudioGroup group, bool ducked) {
    // Sets the target alone; Render moves the level towards it.
    groups_[Index(group)].duckTarget = ducked ? kDuckedLevel : 1.0f;
}

void AudioSystem::AddListener(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(listeners_, &listener); }

std::vector<std::pair<std::string, int>> AudioSystem::Played() const {
    std::vector<std::pair<std::string, int>> played;
    for (std::size_t i = 0; i < counts_.size(); ++i) {
        if (counts_[i] > 0) played.emplace_back(bank_->defs()[i].name, counts_[i]);
    }
    return played;
}

int AudioSystem::playCount(std::string_view sound) const {
    const std::optional<SoundId> id = bank_->Find(sound);
    return id ? counts_[*id] : 0;
}

// Takes the slot, not the life: the voice stays in voices_ and can win a slot again. Calling it on
// a voice without one does nothing.
void AudioSystem::Release(Voice& voice) {
    if (voice.slot < 0) return;
    output_->Stop(voice.slot);
    slotOwner_[static_cast<std::size_t>(voice.slot)] = 0;
    voice.slot = -1;
}

void AudioSystem::UpdateListener() {
    // Without a listener the last known position and rotation stay in force; with several, the one
    // added first is heard from.
    if (listeners_.empty()) return;
    const Transform& t = listeners_.front()->transform();
    listenerPosition_ = t.position();
    listenerRotation_ = t.rotation();
}

// Inverse distance beyond referenceDistance, with a linear fade at the far edge. For a reference
// of 2 and a maximum of 20, distance 4 gives 0.5; at 18, past the edge at 16, 2/18 is halved to
// about 0.056.
float AudioSystem::DistanceGain(const Voice& voice, glm::vec3& relative) const {
    relative = glm::vec3(0);
    if (!voice.positional) return 1;
    // Into the listener's frame (+x right, +y up, +z ahead), then the audio convention's -z ahead.
    const glm::vec3 local = glm::conjugate(listenerRotation_) * (voice.position - listenerPosition_);
    relative = glm::vec3(local.x, local.y, -local.z);
    const SoundDef& def = bank_->at(voice.sound);
    const float distance = glm::length(local);
    if (distance >= def.maxDistance) return 0;
    float gain = distance <= def.referenceDistance ? 1.0f : def.referenceDistance / distance;
    const float edge = def.maxDistance * (1 - kEdgeFade);
    if (distance > edge) gain *= (def.maxDistance - distance) / (def.maxDistance - edge);
    return gain;
}

float AudioSystem::GainOf(const Voice& voice, float distanceGain) const {
    const Group& group = groups_[Index(voice.group)];
    if (!group.on) return 0;
    return bank_->at(voice.sound).gain * voice.volume * group.volume * group.duck * voice.fade * distanceGain;
}

void AudioSystem::UpdateVoice(Voice& voice, double now, float dt) {
    if (voice.following) {
        const GameObject* object = voice.follow.get();
        if (!object || !object->activeInHierarchy()) {
            voice.dead = true;
            return;
        }
        voice.position = object->transform().position();
    }
    // Elapsed time is scaled by pitch: 1.5 seconds of sound at pitch 2 ends after 0.75.
    if (!voice.loop && (now - voice.start) * voice.pitch >= voice.length) {
        voice.dead = true;
        return;
    }
    if (voice.fade != voice.fadeTarget) {
        const float step = voice.fadeRate * dt;
        voice.fade = voice.fade < voice.fadeTarget ? std::min(voice.fadeTarget, voice.fade + step)
                                                   : std::max(voice.fadeTarget, voice.fade - step);
        // The target is tested too, so a voice fading in from 0 survives a frame whose time step
        // is 0.
        if (voice.fade <= 0 && voice.fadeTarget <= 0) {
            voice.dead = true;
            return;
        }
    }
    glm::vec3 relative;
    voice.gain = GainOf(voice, DistanceGain(voice, relative));
    voice.priority = voice.gain + (voice.group == AudioGroup::music && voice.gain > 0 ? kMusicPriority : 0);
    // Stops near-equal voices from trading a slot every frame: a holder at gain 0.4 ranks as 0.5,
    // so a rival effect at 0.45 does not displace it.
    if (voice.slot >= 0) voice.priority *= kHoldBonus;
}

VoiceParams AudioSystem::ParamsOf(const Voice& voice) const {
    VoiceParams params;
    // The device gets at most 1, while ranking uses the uncapped gain.
    params.gain = std::min(voice.gain, 1.0f);
    params.pitch = voice.pitch;
    params.loop = voice.loop;
    glm::vec3 relative;
    DistanceGain(voice, relative);
    params.position = relative;
    return params;
}

void AudioSystem::RemoveDead() {
    for (Voice& voice : voices_) {
        if (voice.dead) Release(voice);
    }
    std::erase_if(voices_, [](const Voice& v) { return v.dead; });
}

// Position within the sound, in its own seconds. A 2-second loop started 5 seconds ago at pitch
// 1.5 has run 7.5, so it resumes at 1.5.
double AudioSystem::OffsetOf(const Voice& voice, double now) const {
    double offset = std::max(0.0, (now - voice.start) * voice.pitch);
    if (voice.loop && voice.length > 0) offset = std::fmod(offset, voice.length);
    return offset;
}

void AudioSystem::AssignSlots(double now) {
    const std::size_t slots = slotOwner_.size();
    ranked_.clear();
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].gain >= kInaudible) ranked_.push_back(i);
    }
    const auto louder = [this](std::size_t a, std::size_t b) {
        const Voice& va = voices_[a];
        const Voice& vb = voices_[b];
        return va.priority > vb.priority || (va.priority == vb.priority && va.id > vb.id);
    };
    if (ranked_.size() > slots) {
        // Only the split matters, so the loudest are gathered at the front without a full sort.
        // Equal priorities go to the newer voice.
        std::nth_element(ranked_.begin(), ranked_.begin() + static_cast<std::ptrdiff_t>(slots), ranked_.end(),
                         louder);
        ranked_.resize(slots);
    }
    for (Voice& voice : voices_) voice.wins = false;
    for (std::size_t i : ranked_) voices_[i].wins = true;
    // Losers give up their slots before winners are placed, so the search below finds them free.
    for (Voice& voice : voices_) {
        if (!voice.wins) Release(voice);
    }
    // The search can go on from where it stopped, because slots are only filled in this loop, not
    // freed.
    std::size_t free = 0;
    for (std::size_t i : ranked_) {
        Voice& voice = voices_[i];
        const VoiceParams params = ParamsOf(voice);
        if (voice.slot >= 0) {
            if (Changed(params, voice.sent)) {
                output_->Update(voice.slot, params);
                voice.sent = params;
            }
            continue;
        }
        while (free < slots && slotOwner_[free] != 0) ++free;
        if (free == slots) {
            voice.slot = -1;
            continue;
        }
        voice.slot = static_cast<int>(free);
        slotOwner_[free] = voice.id;
        output_->Start(voice.slot, voice.sound, params, OffsetOf(voice, now));
        voice.sent = params;
    }
}

void AudioSystem::Render() {
    const auto begin = Clock::now();
    const double now = Time::time();
    const float dt = Time::deltaTime();
    for (Group& group : groups_) {
        // The step is for a full swing of 1 in kDuckSeconds, so going from 1 to 0.3 takes 0.175 s.
        const float step = dt / kDuckSeconds;
        group.duck = group.duck < group.duckTarget ? std::min(group.duckTarget, group.duck + step)
                                                   : std::max(group.duckTarget, group.duck - step);
    }
    // The order matters: distances need this frame's listener, and AssignSlots stores indices into
    // voices_, so the dead must be gone first.
    UpdateListener();
    for (Voice& voice : voices_) {
        if (!voice.dead) UpdateVoice(voice, now, dt);
    }
    RemoveDead();
    AssignSlots(now);
    const auto mixed = Clock::now();

    // Samples follow game time exactly, whatever the frame steps add up to.
    const auto due = static_cast<long long>(std::llround(now * output_->mixRate()));
    // Counting from the total carries fractions over: at 44100 Hz and steps of 1/64 s a frame is
    // worth 689.06 samples, so an occasional one gets 690. Nothing is mixed while time stands
    // still or mixRate is 0.
    if (due > framesMixed_) {
        output_->Mix(static_cast<std::size_t>(due - framesMixed_));
        framesMixed_ = due;
    }
    const auto end = Clock::now();
    stats_.voiceSeconds = Seconds(mixed - begin);
    stats_.mixSeconds = Seconds(end - mixed);
    stats_.voices = static_cast<int>(voices_.size());
    stats_.audible = static_cast<int>(ranked_.size());
}

}  // namespace platform
