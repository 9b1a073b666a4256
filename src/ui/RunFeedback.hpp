#pragma once
#include <cstdint>

#include "flow/GameState.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "player/PlayerState.hpp"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

// The run's big moments on screen: a flash over everything the instant the player is hit, and
// the "LEVEL N COMPLETE" banner, popping in (or there at once while motion is reduced), through the finish
// celebration until the menu is back. Lives on a layer that is always active. Owned by its object; the scene
// data wires it.
class RunFeedback : public platform::Component {
public:
    platform::Ref<platform::GameObject> banner;
    platform::Ref<platform::Text> bannerText;
    platform::Ref<platform::Image> flash;  // full screen; never blocks taps

    float flashAlpha = 0.7f;    // opacity at the hit
    float flashSeconds = 0.5f;  // faded out after this long
    float popSeconds = 0.35f;   // the banner's pop-in

    void OnPlayerStateChange(PlayerState state);
    void OnGameStateChange(GameState state);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ShowFlash(float alpha);

    std::int32_t level_ = 0;  // the level of the run under way
    float flashAge_ = 0;
    float bannerAge_ = 0;
};

}  // namespace game
