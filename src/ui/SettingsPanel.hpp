#pragma once
#include <cstdint>
#include <optional>

#include "flow/SingleInstance.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

// The player's settings: music, sound and vibration, each on or off, and less motion. Kept in the
// preference store as ints ("Music", "Sound", "Vibration": 1 on, 0 off, absent on; any other
// value counts as on, with a warning; "ReduceMotion": 1 less, 0 not, absent or any other value as
// the system asks), read when the scene is made and applied at once, before anything plays. Drives the
// settings panel, which any screen may open. One per scene
// (`_instance`); owned by its object; the scene data wires the fields.
class SettingsPanel : public platform::Component, public SingleInstance<SettingsPanel> {
public:
    // One setting's switch on the panel: its face is coloured and captioned by the state.
    struct Switch {
        platform::Ref<platform::Image> face;
        platform::Ref<platform::Text> caption;
        platform::Ref<platform::Button> button;  // says its state to assistive technology
    };

    platform::Ref<platform::GameObject> panel;  // hidden until opened
    Switch musicSwitch, soundSwitch, vibrationSwitch, motionSwitch;

    bool music() const { return music_; }
    bool sound() const { return sound_; }
    bool vibration() const { return vibration_; }
    // Less motion now: the player's choice, else what the system asks (ReducedMotion).
    bool reduceMotion() const;

    void Open();
    void Close();
    bool isOpen() const;
    // Each flips one setting, stores it and applies it at once.
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibration();
    // Stores the opposite of what holds now, so the switch always turns what is seen.
    void ToggleReduceMotion();

    void OnCreate() override;

private:
    static bool Read(const char* key);
    static std::optional<bool> ReadMotionChoice();
    static void Store(const char* key, bool on);
    void Apply() const;
    void ShowState() const;

    bool music_ = true;
    bool sound_ = true;
    bool vibration_ = true;
};

}  // namespace game
