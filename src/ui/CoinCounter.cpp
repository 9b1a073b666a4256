/*
 * Animates a rise of the purse as a timed flight of coins. Show sets the range and restarts the
 * clock, OnUpdate advances it, Fly places each coin from its age, and Land moves the displayed
 * number one share per arrival until the last one ends the count. SetCounting swaps the two texts
 * and hides the coins when a count stops.
 */
#include "ui/CoinCounter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/ReducedMotion.hpp"
#include "platform/core/Time.hpp"
#include "platform/effects/Animator.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Text.hpp"
#include "player/CoinText.hpp"

namespace game {

namespace {

constexpr float kPi = 3.14159265f;

glm::vec2 Centre(const platform::Ref<platform::RectTransform>& widget) {
    return widget ? widget->rect().center() : glm::vec2(0);
}

float Smooth(float u) { return u * u * (3 - 2 * u); }

}  // namespace

void CoinCounter::Show(float purse) {
    if (known_ && purse > to_) {
        from_ = shown_;  // a payment during a count carries on from what is on screen
        to_ = purse;
        age_ = 0;
        landed_ = 0;
        // With no coins to fly nothing would ever land, so counting stays off and the code below
        // shows the purse at once.
        SetCounting(!coins.empty());
        if (counting_) return;
    }
    known_ = true;
    from_ = to_ = shown_ = purse;
    SetCounting(false);
}

void CoinCounter::SetCounting(bool on) {
    counting_ = on;
    if (total) total->SetEnabled(!on);
    if (rolling) {
        rolling->SetEnabled(on);
        rolling->text = CoinText(std::floor(shown_));
    }
    if (!on) {
        for (auto& coin : coins) {
            if (coin) coin->SetActive(false);
        }
    }
}

void CoinCounter::OnUpdate() {
    // Runs even when no count is on, so the swell set off by the last coin can play out.
    Swell();
    if (!counting_) return;
    age_ += platform::Time::deltaTime();
    Fly();
}

void CoinCounter::Fly() {
    const glm::vec2 from = Centre(source), to = Centre(target);
    const glm::vec2 across = glm::vec2(to.y - from.y, from.x - to.x) * 0.25f;  // bows the path sideways
    const auto* layer = gameObject().GetComponent<platform::RectTransform>();
    const glm::vec2 origin = layer ? layer->rect().min : glm::vec2(0);
    std::size_t arrived = 0;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        platform::GameObject* coin = coins[i].get();
        // Progress of coin i: with the default times, coin 1 at age 0.37 is at (0.37 - 0.07) / 0.6
        // = 0.5.
        const float u = (age_ - staggerSeconds * static_cast<float>(i)) / flightSeconds;
        const bool flying = u > 0 && u < 1;
        // Counted before the null check, so a missing coin still lands and the count can finish.
        if (u >= 1) ++arrived;
        if (!coin) continue;
        coin->SetActive(flying);
        if (!flying) continue;
        const float s = Smooth(u);
        const float side = i % 2 == 0 ? 1.0f : -0.6f;
        // The sine is 0 at both ends, so the sideways bow never moves the start or the landing
        // point.
        const glm::vec2 at = from + (to - from) * s + across * side * std::sin(kPi * s);
        if (auto* rt = coin->GetComponent<platform::RectTransform>()) rt->offset = at - origin;
        const float size = 1.25f - 0.45f * s;  // shrinks into the counter
        coin->transform().SetLocalScale(glm::vec3(size, size, 1));
    }
    // A long frame can bring in several coins; each gets its own Land call.
    while (landed_ < arrived) {
        ++landed_;
        Land();
    }
}

void CoinCounter::Land() {
    if (animator) animator->SetTrigger("enlarge");
    const float share = static_cast<float>(landed_) / static_cast<float>(coins.size());
    // From 100 to 150 with 5 coins, the second landing shows 120. The last takes to_ itself, so
    // rounding cannot leave the number short.
    shown_ = landed_ == coins.size() ? to_ : from_ + (to_ - from_) * share;
    if (rolling) rolling->text = CoinText(std::floor(shown_));
    if (landed_ == coins.size()) SetCounting(false);
}

void CoinCounter::Swell() {
    if (!counter) return;
    float scale = 1;
    if (animator && animator->currentState() == "Enlarge" && !platform::ReducedMotion::On(scene())) {
        const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
        scale += swell * std::sin(kPi * t);
    }
    counter->transform().SetLocalScale(glm::vec3(scale, scale, 1));
}

}  // namespace game
