#pragma once
#include "platform/core/GameObject.hpp"

namespace game {
class PauseMenu;
class UIManager;
}  // namespace game

namespace content {

// The screens of a run: the HUD (progress bar, pause button), the hit flash and the finish
// banner, the first-run hint, the second chance, game over and the pause panel. Controls sit
// in the safe area above or beside where the character stands; dim layers cover the screen.
class RunScreens {
public:
    static void BuildHud(platform::GameObject& canvas, game::UIManager& ui, game::PauseMenu& pause);
    static void BuildFeedback(platform::GameObject& canvas);
    static void BuildHint(platform::GameObject& canvas);
    static void BuildSecondChance(platform::GameObject& canvas, game::UIManager& ui);
    static void BuildGameOver(platform::GameObject& canvas, game::UIManager& ui);
    static void BuildPause(platform::GameObject& canvas, game::PauseMenu& menu);
};

}  // namespace content
