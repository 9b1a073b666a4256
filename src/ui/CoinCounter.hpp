#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Animator;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

// The coin counter's show: on a payment coins fly from the reward dialog to the counter, the
// number counts up as they land and the counter swells with each one ("enlarge" on coin_amin);
// spending shows the new total at once. While motion is reduced the counter does not swell. `total`
// (coin_txt) always holds the purse; `rolling` stands in for it while the count runs. Lives on a layer that
// is always active, so a payment made while the counter is hidden still lands. Owned by its object; the scene
// data wires it.
class CoinCounter : public platform::Component {
public:
    platform::Ref<platform::GameObject> counter;             // the counter panel that swells
    platform::Ref<platform::Animator> animator;              // its "enlarge" trigger and state
    platform::Ref<platform::Text> total;                     // coin_txt
    platform::Ref<platform::Text> rolling;                   // drawn in its place during the count
    platform::Ref<platform::RectTransform> source;           // where coins leave: the dialog's coin
    platform::Ref<platform::RectTransform> target;           // where they land: the counter's icon
    std::vector<platform::Ref<platform::GameObject>> coins;  // the flying coins, children of this layer

    float flightSeconds = 0.6f;    // one coin's flight
    float staggerSeconds = 0.07f;  // between two coins leaving
    float swell = 0.3f;            // extra scale at the top of the counter's swell

    // The purse now holds `purse`: a rise flies in, anything else is shown at once. The first
    // call only sets the starting point.
    void Show(float purse);
    bool counting() const { return counting_; }
    float shown() const { return shown_; }

    void OnUpdate() override;

private:
    void Fly();
    void Land();
    void Swell();
    void SetCounting(bool on);

    bool known_ = false;
    bool counting_ = false;
    float from_ = 0, to_ = 0, shown_ = 0;
    float age_ = 0;
    std::size_t landed_ = 0;
};

}  // namespace game
