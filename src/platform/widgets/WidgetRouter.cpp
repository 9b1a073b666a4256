/*
 * Turns presses, releases and taps by name into button clicks. The point search and the cover test
 * both refill the shared drawOrder_ list from the scene before reading it, so its pointers serve
 * one call only. A press stores and marks the button it hits; the release clears that mark before
 * deciding on a click. A tap by name skips the press and clicks directly once the cover test finds
 * nothing.
 */
#include "platform/widgets/WidgetRouter.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/Printable.hpp"
#include "platform/core/Scene.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/WidgetTree.hpp"

namespace platform {

WidgetRouter& WidgetRouter::Of(Scene& scene) {
    if (auto* router = scene.GetSystem<WidgetRouter>()) return *router;
    return scene.AddSystem<WidgetRouter>(scene);
}

Button* WidgetRouter::HitTest(glm::vec2 canvasPoint) const {
    WidgetTree::Collect(scene_, drawOrder_);
    for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
        const RectTransform& widget = **it;
        if (!widget.rect().Contains(canvasPoint)) continue;
        const GameObject& object = widget.gameObject();
        // The button is tested before the blocking image, so a button whose own image blocks taps
        // still gets them. A disabled button without such an image lets the search go on beneath
        // it.
        if (auto* button = object.GetComponent<Button>(); button && button->isActiveAndEnabled())
            return button;
        if (BlocksTaps(object)) return nullptr;
    }
    return nullptr;
}

bool WidgetRouter::BlocksTaps(const GameObject& widget) {
    const auto* image = widget.GetComponent<Image>();
    return image && image->blocksTaps && image->isActiveAndEnabled();
}

const GameObject* WidgetRouter::CoveredBy(const Button& button) const {
    const auto* target = button.gameObject().GetComponent<RectTransform>();
    if (!target) return nullptr;
    // Only what is on the canvas can be touched, so only that part has to be reachable.
    const Canvas* canvas = Canvas::Find(scene_);
    const CanvasRect area = target->rect().Overlap(canvas ? canvas->Bounds() : Canvas::ReferenceBounds());
    if (area.empty()) return nullptr;
    WidgetTree::Collect(scene_, drawOrder_);
    auto above = std::find(drawOrder_.begin(), drawOrder_.end(), target);
    // A target missing from the draw order, such as one on an inactive object, counts as
    // uncovered.
    if (above == drawOrder_.end()) return nullptr;
    const GameObject* cover = nullptr;
    for (++above; above != drawOrder_.end(); ++above) {
        const GameObject& widget = (*above)->gameObject();
        // Each panel has to cover the area alone: two that hide half each do not count. Later
        // matches replace earlier ones, which leaves the topmost.
        if (BlocksTaps(widget) && (*above)->rect().Covers(area)) cover = &widget;
    }
    return cover;
}

void WidgetRouter::SetPressed(Button* button) {
    // The old mark goes first, so pressing the same button again still ends with it marked.
    if (Button* old = pressed_.get()) old->pressed_ = false;
    pressed_ = button;
    if (button) button->pressed_ = true;
}

void WidgetRouter::PointerDown(glm::vec2 canvasPoint) { SetPressed(HitTest(canvasPoint)); }

bool WidgetRouter::PointerUp(glm::vec2 canvasPoint) {
    // A button hidden while held lost its press (OnDisable), even if it is back by now.
    Button* pressed = pressed_.get();
    // Read before SetPressed(nullptr), which clears this very flag.
    const bool stillPressed = pressed && pressed->pressed_;
    SetPressed(nullptr);
    // The search runs afresh, so a blocking panel that appeared over the button during the hold
    // prevents the click.
    if (!stillPressed || HitTest(canvasPoint) != pressed) return false;
    return pressed->Click();
}

bool WidgetRouter::TapAt(glm::vec2 canvasPoint) {
    PointerDown(canvasPoint);
    return PointerUp(canvasPoint);
}

Button* WidgetRouter::FindActiveByName(const std::string& name) const {
    Button* newest = nullptr;
    for (const auto& object : scene_.objects()) {
        if (object->name() != name || !object->activeInHierarchy()) continue;
        auto* button = object->GetComponent<Button>();
        // Among buttons sharing a name the highest serial wins, whatever their order in the scene.
        if (button && button->isActiveAndEnabled() && (!newest || button->serial() > newest->serial())) {
            newest = button;
        }
    }
    return newest;
}

bool WidgetRouter::TapByName(const std::string& name) {
    Button* button = FindActiveByName(name);
    if (!button) {
        Log::Warning("tap " + Printable(name) + ": no active button has that name; nothing tapped");
        return false;
    }
    if (const GameObject* cover = CoveredBy(*button)) {
        Log::Warning("tap " + Printable(name) + ": the button is under " + cover->name() +
                     ", which blocks taps; nothing tapped");
        return false;
    }
    return button->Click();
}

}  // namespace platform
