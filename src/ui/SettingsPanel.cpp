/*
 * Loads the stored switches, pushes them to the audio groups and the reduced-motion service, and
 * mirrors them on the panel. Music, sound and vibration live in fields here, while the motion
 * state is asked of ReducedMotion each time. A toggle changes the state, stores it, applies it
 * where something must react, and redraws the switches.
 */
#include "ui/SettingsPanel.hpp"

#include <limits>
#include <string>

#include "persistence/PrefKeys.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ReducedMotion.hpp"
#include "platform/core/Scene.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Text.hpp"

namespace game {

namespace {

const glm::vec4 kOnColour{0.18f, 0.74f, 0.36f, 1};
const glm::vec4 kOffColour{0.42f, 0.43f, 0.48f, 1};

void Show(const SettingsPanel::Switch& control, bool on) {
    if (control.face) control.face->color = on ? kOnColour : kOffColour;
    if (control.caption) control.caption->text = on ? "ON" : "OFF";
    if (control.button) control.button->switchedOn = on;
}

}  // namespace

void SettingsPanel::OnCreate() {
    ClaimInstance();
    // A component that is not the claimed instance leaves here with its switches at their
    // defaults, and touches neither audio nor the motion choice.
    if (!isInstance()) return;
    music_ = Read(PrefKeys::kMusic);
    sound_ = Read(PrefKeys::kSound);
    vibration_ = Read(PrefKeys::kVibration);
    // Must come before ShowState, which draws the motion switch from what ReducedMotion then
    // reports.
    platform::ReducedMotion::Of(scene()).SetChoice(ReadMotionChoice());
    Apply();
    ShowState();
}

bool SettingsPanel::Read(const char* key) {
    const platform::Prefs& prefs = platform::Prefs::Current();
    if (!prefs.HasKey(key)) return true;
    // A value of the other type reads as the default: the sentinel tells it from a real int.
    constexpr std::int32_t kNotAnInt = std::numeric_limits<std::int32_t>::min();
    const std::int32_t value = prefs.GetInt(key, kNotAnInt);
    if (value == 0) return false;
    // A stored 2 gets here: it is warned about and read as on. The stored value itself is left
    // alone.
    if (value != 1) {
        const std::string held =
            value == kNotAnInt ? "a value that is not a whole number" : std::to_string(value);
        platform::Log::Warning(std::string("The setting \"") + key + "\" holds " + held +
                               ", not 0 or 1; it counts as on.");
    }
    return true;
}

std::optional<bool> SettingsPanel::ReadMotionChoice() {
    const platform::Prefs& prefs = platform::Prefs::Current();
    // An empty result means no choice was made, which differs from a stored 0: that is a choice of
    // full motion and overrides the system.
    if (!prefs.HasKey(PrefKeys::kReduceMotion)) return std::nullopt;
    constexpr std::int32_t kNotAnInt = std::numeric_limits<std::int32_t>::min();
    const std::int32_t value = prefs.GetInt(PrefKeys::kReduceMotion, kNotAnInt);
    if (value == 0 || value == 1) return value == 1;
    platform::Log::Warning(std::string("The setting \"") + PrefKeys::kReduceMotion +
                           "\" holds a value that is not 0 or 1; motion follows the system.");
    return std::nullopt;
}

bool SettingsPanel::reduceMotion() const { return platform::ReducedMotion::On(scene()); }

void SettingsPanel::Store(const char* key, bool on) { platform::Prefs::Current().SetInt(key, on ? 1 : 0); }

// Vibration has no part here; its flag is read through vibration().
void SettingsPanel::Apply() const {
    platform::Audio::SetGroupOn(scene(), platform::AudioGroup::music, music_);
    platform::Audio::SetGroupOn(scene(), platform::AudioGroup::effects, sound_);
}

void SettingsPanel::ShowState() const {
    Show(musicSwitch, music_);
    Show(soundSwitch, sound_);
    Show(vibrationSwitch, vibration_);
    Show(motionSwitch, reduceMotion());
}

void SettingsPanel::Open() {
    // Redrawn before showing, because the motion state can follow the system and may differ from
    // what was last drawn.
    ShowState();
    if (panel) panel->SetActive(true);
}

void SettingsPanel::Close() {
    if (panel) panel->SetActive(false);
}

// Asks for the whole hierarchy, so a panel left active under a hidden parent counts as closed.
bool SettingsPanel::isOpen() const { return panel && panel->activeInHierarchy(); }

void SettingsPanel::ToggleMusic() {
    music_ = !music_;
    Store(PrefKeys::kMusic, music_);
    Apply();
    ShowState();
}

void SettingsPanel::ToggleSound() {
    sound_ = !sound_;
    Store(PrefKeys::kSound, sound_);
    Apply();
    ShowState();
}

void SettingsPanel::ToggleReduceMotion() {
    // Starts from the effective state, not the stored one: if the system asks for less motion and
    // nothing is stored, the first toggle stores 0 and motion comes back.
    const bool reduce = !reduceMotion();
    Store(PrefKeys::kReduceMotion, reduce);
    platform::ReducedMotion::Of(scene()).SetChoice(reduce);
    ShowState();
}

void SettingsPanel::ToggleVibration() {
    vibration_ = !vibration_;
    Store(PrefKeys::kVibration, vibration_);
    ShowState();
}

}  // namespace game
