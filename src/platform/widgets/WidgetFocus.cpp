#include "platform/widgets/WidgetFocus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Scene.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/WidgetLayer.hpp"
#include "platform/widgets/WidgetRouter.hpp"

namespace platform {
namespace {

constexpr std::size_t kRemembered = 16;

// Rows from the top, then left to right: a button joins the row of the first one above it when
// its middle lies within that one's height.
void ToReadingOrder(std::vector<WidgetFocus::Candidate>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.rect.max.y != b.rect.max.y ? a.rect.max.y > b.rect.max.y : a.rect.min.x < b.rect.min.x;
    });
    for (auto row = list.begin(); row != list.end();) {
        const CanvasRect& first = row->rect;
        const auto end = std::find_if(row + 1, list.end(), [&first](const auto& c) {
            const float middle = c.rect.center().y;
            return middle < first.min.y || middle >= first.max.y;
        });
        std::stable_sort(row, end, [](const auto& a, const auto& b) { return a.rect.min.x < b.rect.min.x; });
        row = end;
    }
}

}  // namespace

WidgetFocus::WidgetFocus(Scene& scene) : router_(WidgetRouter::Of(scene)) {}

WidgetFocus& WidgetFocus::Of(Scene& scene) {
    if (auto* focus = scene.GetSystem<WidgetFocus>()) return *focus;
    return scene.AddSystem<WidgetFocus>(scene);
}

const GameObject* WidgetFocus::LayerOf(const GameObject& widget) {
    const GameObject* layer = nullptr;
    for (const GameObject* at = &widget; at; at = at->parent()) {
        if (const auto* mark = at->GetComponent<WidgetLayer>(); mark && mark->enabled()) layer = at;
    }
    return layer;
}

const std::vector<WidgetFocus::Candidate>& WidgetFocus::Candidates() {
    Refresh();
    return candidates_;
}

Button* WidgetFocus::focused() {
    Refresh();
    return focus_.get();
}

void WidgetFocus::Refresh() {
    candidates_.clear();
    const auto& reachable = router_.ReachableButtons();
    if (!reachable.empty()) {
        const GameObject* top = LayerOf(reachable.front().button->gameObject());
        for (const auto& [button, rect] : reachable) {
            if (LayerOf(button->gameObject()) == top) candidates_.push_back({button, rect});
        }
        ToReadingOrder(candidates_);
    }
    if (IndexOf(focus_.get()) == candidates_.size()) SetFocus(Fallback());
}

std::size_t WidgetFocus::IndexOf(const Button* button) const {
    std::size_t i = 0;
    while (i < candidates_.size() && (!button || candidates_[i].button != button)) ++i;
    return i;
}

Button* WidgetFocus::Fallback() const {
    for (auto it = recent_.rbegin(); it != recent_.rend(); ++it) {
        if (Button* button = it->get(); button && IndexOf(button) < candidates_.size()) return button;
    }
    for (const Candidate& c : candidates_) {
        if (c.button->focusFirst) return c.button;
    }
    return candidates_.empty() ? nullptr : candidates_.front().button;
}

void WidgetFocus::SetFocus(Button* button) {
    lastMove_.reset();  // an arrow sets it again after it moved
    if (focus_ == button) return;
    if (Button* old = focus_.get()) {
        std::erase_if(recent_, [old](const Ref<Button>& r) { return !r || r == old; });
        recent_.emplace_back(old);
        if (recent_.size() > kRemembered) recent_.erase(recent_.begin());
    }
    focus_ = button;
}

bool WidgetFocus::Opposite(Move a, Move b) {
    const auto pair = [a, b](Move x, Move y) { return (a == x && b == y) || (a == y && b == x); };
    return pair(Move::up, Move::down) || pair(Move::left, Move::right);
}

// As phones' own focus finders choose: a button level with this one (in its beam: they share
// some height for a move across, some width for a move up or down) beats one off to the side;
// then the nearer edge wins, the distance ahead weighing far more than the distance aside.
Button* WidgetFocus::Nearest(Move move, const CanvasRect& from) const {
    const bool across = move == Move::left || move == Move::right;
    const int axis = across ? 0 : 1;
    const int side = 1 - axis;
    const float sign = move == Move::right || move == Move::up ? 1.0f : -1.0f;
    Button* best = nullptr;
    bool bestInBeam = false;
    float bestScore = std::numeric_limits<float>::infinity();
    for (const Candidate& c : candidates_) {  // reading order breaks ties
        const CanvasRect& to = c.rect;
        if (sign * (to.center()[axis] - from.center()[axis]) < 1) continue;
        const bool inBeam = to.min[side] < from.max[side] && to.max[side] > from.min[side];
        const float gap = sign > 0 ? to.min[axis] - from.max[axis] : from.min[axis] - to.max[axis];
        const float ahead = std::max(0.0f, gap);
        const float aside = to.center()[side] - from.center()[side];
        const float score = 13 * ahead * ahead + aside * aside;
        if ((inBeam && !bestInBeam) || (inBeam == bestInBeam && score < bestScore)) {
            best = c.button;
            bestInBeam = inBeam;
            bestScore = score;
        }
    }
    return best;
}

void WidgetFocus::Step(Move move) {
    Refresh();
    if (!shown_ || candidates_.empty()) {
        shown_ = !candidates_.empty();
        return;
    }
    const std::size_t at = IndexOf(focus_.get());
    const std::size_t count = candidates_.size();
    switch (move) {
        case Move::next:
            SetFocus(candidates_[(at + 1) % count].button);
            break;
        case Move::previous:
            SetFocus(candidates_[(at + count - 1) % count].button);
            break;
        default: {
            // Back the way it came: up from PLAY to the gear and down again is PLAY, wherever
            // the nearest button below the gear may be.
            Button* back = lastMove_ && Opposite(*lastMove_, move) ? cameFrom_.get() : nullptr;
            Button* to = back && IndexOf(back) < count ? back : Nearest(move, candidates_[at].rect);
            if (!to) return;
            Button* from = candidates_[at].button;
            SetFocus(to);
            lastMove_ = move;
            cameFrom_ = from;
            return;
        }
    }
}

bool WidgetFocus::Press() {
    Button* button = focused();
    if (!button) return false;
    if (!shown_) {
        shown_ = true;
        return false;
    }
    return button->Click();
}

bool WidgetFocus::FocusOn(const Button& button) {
    Refresh();
    const std::size_t at = IndexOf(&button);
    if (at == candidates_.size()) return false;
    SetFocus(candidates_[at].button);
    shown_ = true;
    return true;
}

}  // namespace platform
