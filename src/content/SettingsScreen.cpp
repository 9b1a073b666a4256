/*
 * Builds the settings card and the gear that opens it out of canvas objects, and wires them to one
 * SettingsPanel component. Box makes each rectangle and Caption each text; Row joins them into a
 * switch and returns its widgets, which Build stores in the panel's fields. Taps go from a
 * button's handler straight to a method of SettingsPanel, or of ProgressFiles for the transfer
 * buttons. The gear looks the panel up through SettingsPanel::_instance when it is tapped, so it
 * can be built before the panel.
 */
#include "content/SettingsScreen.hpp"

#include <string>

#include "platform/core/Scene.hpp"
#include "platform/services/PlayerFiles.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Text.hpp"
#include "ui/ProgressFiles.hpp"
#include "ui/SettingsPanel.hpp"

namespace content {

namespace {

using glm::vec2;
using glm::vec4;
using platform::GameObject;

const vec4 kInk{0.1f, 0.11f, 0.16f, 1}, kCardColour{0.97f, 0.96f, 0.93f, 1}, kSlate{0, 0, 0, 0.45f};
const vec4 kGearColour{0.92f, 0.92f, 0.88f, 1}, kClose{0.2f, 0.5f, 0.95f, 1};
const vec4 kTransfer{0.35f, 0.37f, 0.45f, 1};

// A rectangle of `size` canvas units hung at `anchor` of its parent (the same point of its own).
GameObject& Box(GameObject& parent, const std::string& name, vec2 anchor, vec2 offset, vec2 size,
                const vec4* colour = nullptr, bool blocksTaps = false) {
    GameObject& object = parent.scene().CreateObject(name, &parent);
    // The anchor serves as the pivot too, so an offset runs from edge to edge: a switch at {1, 1}
    // with x = -70 ends 70 units inside the card's right edge, and y = -250 puts its top 250 below
    // the card's top.
    object.AddComponent<platform::RectTransform>(anchor, anchor, offset, size);
    // Without a colour the object gets no Image, so a caller that goes on to set cornerRadius or
    // teeth has to pass one.
    if (colour) object.AddComponent<platform::Image>(*colour, blocksTaps);
    return object;
}

platform::Text& Caption(GameObject& parent, const std::string& name, vec2 anchor, vec2 offset, vec2 size,
                        const std::string& text, float fontSize, vec4 colour,
                        platform::TextAlignment align = platform::TextAlignment::Center) {
    GameObject& object = Box(parent, name, anchor, offset, size);
    return object.AddComponent<platform::Text>(text, fontSize, colour, align);
}

// One row of the card: what it sets on the left, its switch on the right.
game::SettingsPanel::Switch Row(GameObject& card, const std::string& what, const std::string& toggleName,
                                float y, void (game::SettingsPanel::*toggle)(),
                                game::SettingsPanel& settings) {
    // On a card 860 wide the caption covers 70 to 490 from the left and the switch 530 to 790,
    // which leaves 40 between them.
    Caption(card, toggleName + "Caption", {0, 1}, {70, y}, {420, 120}, what, 72, kInk,
            platform::TextAlignment::Left);
    const vec4 off{0.42f, 0.43f, 0.48f, 1};
    GameObject& face = Box(card, toggleName, {1, 1}, {-70, y}, {260, 120}, &off);
    face.GetComponent<platform::Image>()->cornerRadius = 24;
    game::SettingsPanel::Switch control;
    control.face = face.GetComponent<platform::Image>();
    control.caption =
        &Caption(face, toggleName + "_label", {0.5f, 0.5f}, {0, 0}, {260, 120}, "ON", 64, vec4(1));
    auto& button = face.AddComponent<platform::Button>();
    // The member pointer is captured by value because the handler runs after Row has returned; the
    // captured reference is to the component itself.
    button.AddSceneHandler(settings, [&settings, toggle] { (settings.*toggle)(); });
    button.label = what;  // the state is the switch's own ("on"), not part of its name
    control.button = &button;
    return control;
}

}  // namespace

// EXPORT and IMPORT side by side, where the platform lets the player hand files over.
void TransferRow(GameObject& card, float y, game::ProgressFiles& files) {
    const auto add = [&](const std::string& name, float x, const std::string& caption,
                         void (game::ProgressFiles::*act)()) {
        GameObject& face = Box(card, name, {0.5f, 1}, {x, y}, {340, 120}, &kTransfer);
        face.GetComponent<platform::Image>()->cornerRadius = 24;
        Caption(face, name + "_label", {0.5f, 0.5f}, {0, 0}, {340, 120}, caption, 60, vec4(1));
        face.AddComponent<platform::Button>().AddSceneHandler(files, [&files, act] { (files.*act)(); });
    };
    // Both hang from the middle of the card's top edge: 340 wide at -185 and 185, they cover -355
    // to -15 and 15 to 355, so 30 units stay free between them.
    add("ExportButton", -185, "EXPORT", &game::ProgressFiles::Export);
    add("ImportButton", 185, "IMPORT", &game::ProgressFiles::Import);
}

game::SettingsPanel& SettingsScreen::Build(GameObject& canvas) {
    // On the canvas rather than on the panel, so hiding the panel does not deactivate the
    // component that has to open it again.
    auto& settings = canvas.AddComponent<game::SettingsPanel>();
    const bool transfers = platform::PlayerFiles::Of(canvas.scene()) != nullptr;
    const vec4 dim{0, 0, 0, 0.6f};
    GameObject& panel = Box(canvas, "Settings", {0.5f, 0.5f}, {0, 0}, {0, 0}, &dim, true);
    panel.GetComponent<platform::RectTransform>()->stretch = {1, 1};  // the whole screen, whatever its shape
    // The transfer row needs 180 more. The DONE button hangs from the bottom edge with its top 220
    // above it, so it moves down with the height: at 1130 it starts 910 below the card's top, 30
    // under the last switch (760 + 120); at 1310 it starts at 1090, 30 under the transfer row (940
    // + 120).
    const float height = transfers ? 1310 : 1130;
    GameObject& card = Box(panel, "SettingsCard", {0.5f, 0.5f}, {0, 0}, {860, height}, &kCardColour);
    card.GetComponent<platform::Image>()->cornerRadius = 40;  // rounded like the reward card
    Caption(card, "SettingsTitle", {0.5f, 1}, {0, -60}, {800, 120}, "SETTINGS", 96, kInk);
    settings.musicSwitch =
        Row(card, "MUSIC", "MusicToggle", -250, &game::SettingsPanel::ToggleMusic, settings);
    settings.soundSwitch =
        Row(card, "SOUND", "SoundToggle", -420, &game::SettingsPanel::ToggleSound, settings);
    settings.vibrationSwitch =
        Row(card, "VIBRATION", "VibrationToggle", -590, &game::SettingsPanel::ToggleVibration, settings);
    settings.motionSwitch =
        Row(card, "REDUCE MOTION", "MotionToggle", -760, &game::SettingsPanel::ToggleReduceMotion, settings);
    if (transfers) TransferRow(card, -940, canvas.AddComponent<game::ProgressFiles>());
    GameObject& close = Box(card, "SettingsClose", {0.5f, 0}, {0, 70}, {480, 150}, &kClose);
    close.GetComponent<platform::Image>()->cornerRadius = 24;
    Caption(close, "SettingsClose_label", {0.5f, 0.5f}, {0, 0}, {480, 150}, "DONE", 72, vec4(1));
    close.AddComponent<platform::Button>().AddSceneHandler(settings, [&settings] { settings.Close(); });
    settings.panel = panel;
    panel.SetActive(false);
    return settings;
}

platform::Button& SettingsScreen::AddGearButton(GameObject& parent, vec2 anchor, vec2 offset) {
    GameObject& gear = Box(parent, "SettingsButton", anchor, offset, {140, 140}, &kSlate);
    gear.GetComponent<platform::Image>()->cornerRadius = 24;  // like the corner badges beside it
    // Eight teeth read as a cog at any size; four read as a cross.
    Box(gear, "SettingsGearWheel", {0.5f, 0.5f}, {0, 0}, {100, 100}, &kGearColour)
        .GetComponent<platform::Image>()
        ->teeth = 8;
    auto& button = gear.AddComponent<platform::Button>();
    // The gear is drawn without any text, so its name has to be given here.
    button.label = "SETTINGS";
    // Captures nothing: the panel is looked up at each tap, and while there is none the tap does
    // nothing.
    button.AddSceneHandler([] {
        if (game::SettingsPanel::_instance) game::SettingsPanel::_instance->Open();
    });
    return button;
}

}  // namespace content
