/*
 * Builds the object trees of a run's screens under one canvas and leaves handles to them in the
 * components that work them: UIManager and PauseMenu come in from the caller, RunFeedback and
 * FirstRunHint are added here. Control returns through the buttons, whose handlers call Pause,
 * Resume, Revive and NoThanks. Screens::Build calls the methods in draw order and then goes
 * through the stored handles, so these must be set by then. The flash, banner, hint and pause
 * panel are switched off here; the HUD, second chance and game over stay on until Screens::Build
 * hides them through the UIManager.
 */
#include "content/RunScreens.hpp"

#include "content/ScreenKit.hpp"
#include "content/SettingsScreen.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/Text.hpp"
#include "ui/FirstRunHint.hpp"
#include "ui/PauseMenu.hpp"
#include "ui/RunFeedback.hpp"
#include "ui/TextPulse.hpp"
#include "ui/UIManager.hpp"

namespace content {

namespace {

using K = ScreenKit;
using glm::vec2;
using glm::vec4;
using platform::GameObject;

const vec4 kSkin{1.0f, 0.84f, 0.7f, 1};

// The pause sign: two upright bars.
void PauseGlyph(GameObject& button) {
    // Offsets are to the bars' centres: at 17 either side and 20 wide, each runs from 7 to 27,
    // which leaves a gap of 14.
    K::Panel(button, "PauseBarLeft", K::kCentre, {-17, 0}, {20, 58}, K::kWhite, 4);
    K::Panel(button, "PauseBarRight", K::kCentre, {17, 0}, {20, 58}, K::kWhite, 4);
}

// A hand with its index finger down on the screen, over the ring its touch makes.
GameObject& Hand(GameObject& parent, vec2 anchor, vec2 offset) {
    GameObject& hand = K::Rect(parent, "HintHand", anchor, offset, {150, 240});
    // Made before the finger, so it is drawn beneath it.
    K::Panel(hand, "HintTouch", K::kBottom, {0, 0}, {110, 110}, vec4(1, 1, 1, 0.45f), K::kRound);
    GameObject& finger = K::Rect(hand, "HintFinger", K::kBottom, {0, 30}, {150, 210});
    // Measured up the finger's 210 units, the fingertip covers 0 to 120, the fist 80 to 180 and
    // the cuff 176 to 210; the overlaps keep the hand in one piece.
    K::Panel(finger, "HintFingertip", K::kBottom, {-18, 0}, {40, 120}, kSkin, 20);
    K::Panel(finger, "HintFist", K::kTop, {8, -30}, {110, 100}, kSkin, 34);
    K::Panel(finger, "HintCuff", K::kTop, {8, 0}, {96, 34}, K::kBlue, 10);
    return hand;
}

}  // namespace

void RunScreens::BuildHud(GameObject& canvas, game::UIManager& ui, game::PauseMenu& pause) {
    GameObject& hud = K::SafeColumn(canvas, "Progress");
    // Centred in the room the pause button leaves.
    GameObject& bar = K::Rect(hud, "ProgressBar", K::kTop, {-55, -30}, {830, 120});
    GameObject& from = K::Panel(bar, "CurrentLevelBadge", K::kLeft, {0, 0}, {120, 120}, K::kGreen, 24);
    ui.currectLevel = &K::Label(from, "currectLevel", K::kCentre, {0, 0}, {120, 120}, "1", 60);
    GameObject& to = K::Panel(bar, "NextLevelBadge", K::kRight, {0, 0}, {120, 120}, K::kShade, 24);
    ui.nextLevel = &K::Label(to, "nextLevel", K::kCentre, {0, 0}, {120, 120}, "2", 60);
    // The badges take 240 of the bar's 830 units, so a track of 550 leaves 20 clear at each end.
    GameObject& track = K::Rect(bar, "progress_slider", K::kCentre, {0, 0}, {550, 40});
    auto& slider = track.AddComponent<platform::Slider>(0.0f, 1.0f, 0.0f);
    slider.backgroundColor = vec4(0, 0, 0, 0.45f);
    slider.fillColor = K::kGold;
    ui.progress_slider = &slider;

    GameObject& button = K::Panel(hud, "PauseButton", K::kTopRight, {-30, -30}, {130, 120}, K::kShade);
    PauseGlyph(button);
    auto& pauseButton = button.AddComponent<platform::Button>();
    // The handler holds `pause` by reference, so the menu must live as long as the button can be
    // pressed; Screens::Build puts it on the canvas above.
    pauseButton.AddSceneHandler(pause, [&pause] { pause.Pause(); });
    pauseButton.label = "PAUSE";
    // The whole HUD, not just the slider: switching this off hides the pause button too.
    ui.Slider_obj = hud;
}

void RunScreens::BuildFeedback(GameObject& canvas) {
    GameObject& layer = K::Layer(canvas, "Feedback");
    // Sits on the layer, which stays active, and not on the flash or the banner, which are
    // switched off below.
    auto& feedback = layer.AddComponent<game::RunFeedback>();
    GameObject& flash = K::Backdrop(layer, "HitFlash", vec4(1, 0.95f, 0.92f, 0), false);
    feedback.flash = flash.GetComponent<platform::Image>();
    flash.SetActive(false);

    GameObject& column = K::SafeColumn(layer, "FeedbackColumn");
    // Covers 330 to 510 below the safe top, just clear of the hint card, which ends at 320.
    GameObject& banner =
        K::Panel(column, "LevelBanner", K::kTop, {0, -330}, {1000, 180}, vec4(0, 0, 0, 0.55f), 36);
    K::Panel(banner, "LevelBannerStripe", K::kBottom, {0, 0}, {1000, 14}, K::kGold, 7);
    // Raised by 6 to look centred above the stripe: the text box starts 21 units up, the stripe
    // ends at 14.
    feedback.bannerText =
        &K::Label(banner, "LevelBannerText", K::kCentre, {0, 6}, {940, 150}, "", 84, K::kGold);
    feedback.banner = banner;
    banner.SetActive(false);
}

void RunScreens::BuildHint(GameObject& canvas) {
    GameObject& layer = K::Layer(canvas, "Hints");
    auto& hints = layer.AddComponent<game::FirstRunHint>();
    GameObject& hint = K::SafeColumn(layer, "FirstRunHint");
    // Beside the character's feet and under them, where the finger goes.
    GameObject& hand = Hand(hint, K::kBottom, {300, 300});
    hints.hand = hand.GetComponent<platform::RectTransform>();
    // The words under the progress bar: the bottom edge is the character's in landscape.
    GameObject& card = K::Panel(hint, "HintCard", K::kTop, {0, -190}, {760, 130}, vec4(0, 0, 0, 0.55f), 40);
    hints.caption = &K::Label(card, "HintCaption", K::kCentre, {0, 0}, {720, 110}, "", 72);
    // The column holds both hand and card, so one switch shows or hides the two together.
    hints.hint = hint;
    hint.SetActive(false);
}

void RunScreens::BuildSecondChance(GameObject& canvas, game::UIManager& ui) {
    GameObject& panel = K::Backdrop(canvas, "SecondChance", vec4(0, 0, 0, 0.55f), true);
    // Everything sits above the fallen character: the title, and under it the count beside the
    // two buttons, which a landscape screen's short height leaves room for.
    GameObject& column = K::SafeColumn(panel, "SecondChanceColumn");
    K::Label(column, "SecondChanceTitle", K::kTop, {0, -180}, {1000, 130}, "SECOND CHANCE", 100);
    // The ring spans -490 to -190 across and REVIVE -150 to 490, so the pair is centred with 40
    // between them. Move one and the other must follow.
    GameObject& ring =
        K::Panel(column, "CountDownRing", K::kTop, {-340, -350}, {300, 300}, K::kOrange, K::kRound);
    // 256 inside 300 leaves an orange rim 22 wide.
    GameObject& inner = K::Panel(ring, "CountDownInner", K::kCentre, {0, 0}, {256, 256}, K::kInk, K::kRound);
    ui.countDown = &K::Label(inner, "countDown", K::kCentre, {0, 0}, {256, 256}, "10", 168, K::kWhite);
    // Reads ui.countDown, so it must come after the assignment above.
    ui.countDown->gameObject().AddComponent<game::TextPulse>().label = ui.countDown;
    // Put together by hand because it carries two lines of text: the caption covers 20 to 130 from
    // the top and the hint 130 to 184, so neither can grow without overlapping.
    GameObject& revive = K::Panel(column, "ReviveButton", K::kTop, {170, -330}, {640, 200}, K::kGreen);
    K::Label(revive, "ReviveButton_label", K::kTop, {0, -20}, {640, 110}, "REVIVE", 96);
    K::Label(revive, "ReviveHint", K::kBottom, {0, 16}, {600, 54}, "watch an ad to walk on", K::kSmallest,
             vec4(1, 1, 1, 0.9f));
    revive.AddComponent<platform::Button>().AddSceneHandler(ui, [&ui] { ui.Revive(); });
    auto& decline =
        K::MakeButton(column, "NoThanksButton", K::kTop, {170, -570}, {420, 100}, K::kShade, "NO THANKS", 52);
    decline.AddSceneHandler(ui, [&ui] { ui.NoThanks(); });
    ui.secondChange_obj = panel;
}

void RunScreens::BuildGameOver(GameObject& canvas, game::UIManager& ui) {
    GameObject& panel = K::Backdrop(canvas, "GameOver", vec4(0.35f, 0.02f, 0.05f, 0.6f), true);
    GameObject& column = K::SafeColumn(panel, "GameOverColumn");
    K::Label(column, "GameOverTitle", K::kTop, {0, -420}, {1000, 170}, "GAME OVER", 130);
    K::Label(column, "GameOverHint", K::kTop, {0, -600}, {900, 60}, "look both ways next time", 48);
    ui.Die_obj = panel;
}

void RunScreens::BuildPause(GameObject& canvas, game::PauseMenu& menu) {
    GameObject& panel = K::Backdrop(canvas, "Pause", vec4(0.05f, 0.06f, 0.1f, 0.7f), true);
    GameObject& column = K::SafeColumn(panel, "PauseColumn");
    K::Label(column, "PauseTitle", K::kTop, {0, -300}, {1000, 170}, "PAUSED", 130);
    // Its right edge is at 320, so the gear centred at 420 has 100 units to that side.
    auto& resume =
        K::MakeButton(column, "ResumeButton", K::kTop, {0, -560}, {640, 200}, K::kGreen, "RESUME", 96);
    resume.AddSceneHandler(menu, [&menu] { menu.Resume(); });
    K::Label(column, "PauseHint", K::kTop, {0, -800}, {900, 60}, "hold to walk  -  lift to stop",
             K::kSmallest, vec4(1, 1, 1, 0.85f));
    // Beside RESUME, level with it: below it, a landscape screen has the character.
    SettingsScreen::AddGearButton(column, K::kTop, {420, -590});  // the settings open over the pause
    // Kept by the menu and not the UIManager, whose panels Screens::Build hides at its end, so
    // this one is switched off here.
    menu.panel = panel;
    panel.SetActive(false);
}

}  // namespace content
