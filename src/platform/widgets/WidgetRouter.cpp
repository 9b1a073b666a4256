/*
 * Keeps a front-to-back list of the surfaces that stop taps, rebuilt from the widget tree for each
 * point or cover query, and works out hits, reachable buttons and covers from it. Pointer input
 * finds its target by position; a tap by name searches the scene's objects and uses the list only
 * to see whether the button is covered. CoverAbove reads whatever Surfaces last built, so Surfaces
 * has to run first. A press is held in two places, the router's reference and the button's own
 * flag, and a release clicks only if both still stand.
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

namespace platform {

WidgetRouter& WidgetRouter::Of(Scene& scene) {
    if (auto* router = scene.GetSystem<WidgetRouter>()) return *router;
    return scene.AddSystem<WidgetRouter>(scene);
}

bool WidgetRouter::BlocksTaps(const GameObject& widget) {
    const auto* image = widget.GetComponent<Image>();
    return image && image->blocksTaps && image->isActiveAndEnabled();
}

const std::vector<WidgetRouter::Surface>& WidgetRouter::Surfaces() const {
    const std::vector<RectTransform*>& order = tree_.Collect(scene_);
    surfaces_.clear();
    // Collect returns draw order, back to front. Walking it in reverse puts the topmost surface at
    // index 0, so the searches can stop at their first match.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const GameObject& object = (*it)->gameObject();
        auto* button = object.GetComponent<Button>();
        // A disabled button no longer takes taps, but its object may still be listed for a
        // blocking Image. It then has a null button and swallows the tap.
        if (button && !button->isActiveAndEnabled()) button = nullptr;
        if (button || BlocksTaps(object)) surfaces_.push_back({&object, button, (*it)->rect()});
    }
    return surfaces_;
}

CanvasRect WidgetRouter::OnCanvas(const CanvasRect& rect) const {
    // Only what is on the canvas can be touched, so only that part has to be reachable.
    const Canvas* canvas = Canvas::Find(scene_);
    return rect.Overlap(canvas ? canvas->Bounds() : Canvas::ReferenceBounds());
}

const WidgetRouter::Surface* WidgetRouter::CoverAbove(std::size_t end, const CanvasRect& area) const {
    for (std::size_t i = 0; i < end; ++i) {
        // One surface has to cover the area alone: two panels hiding half a button each leave it
        // reachable.
        if (surfaces_[i].rect.Covers(area)) return &surfaces_[i];
    }
    return nullptr;
}

const WidgetRouter::Surface* WidgetRouter::SurfaceAt(glm::vec2 canvasPoint) const {
    for (const Surface& surface : Surfaces()) {
        if (surface.rect.Contains(canvasPoint)) return &surface;
    }
    return nullptr;
}

Button* WidgetRouter::HitTest(glm::vec2 canvasPoint) const {
    const Surface* surface = SurfaceAt(canvasPoint);
    return surface ? surface->button : nullptr;
}

const std::vector<WidgetRouter::Reachable>& WidgetRouter::ReachableButtons() const {
    Surfaces();
    reachable_.clear();
    for (std::size_t i = 0; i < surfaces_.size(); ++i) {
        if (!surfaces_[i].button) continue;
        const CanvasRect area = OnCanvas(surfaces_[i].rect);
        // Passing i as the end limits the search to surfaces in front of this button, so it never
        // counts as its own cover.
        if (!area.empty() && !CoverAbove(i, area)) reachable_.push_back({surfaces_[i].button, area});
    }
    return reachable_;
}

const GameObject* WidgetRouter::CoveredBy(const Button& button) const {
    Surfaces();
    const auto own = std::find_if(surfaces_.begin(), surfaces_.end(),
                                  [&button](const Surface& s) { return s.button == &button; });
    // A button that is not listed, such as a disabled one, gives null just like an uncovered one.
    // Callers need to check first that it is active, as TapByName does through FindActiveByName.
    if (own == surfaces_.end()) return nullptr;
    const CanvasRect area = OnCanvas(own->rect);
    if (area.empty()) return nullptr;
    const Surface* cover = CoverAbove(static_cast<std::size_t>(own - surfaces_.begin()), area);
    return cover ? cover->object : nullptr;
}

void WidgetRouter::SetPressed(Button* button) {
    // The old flag is cleared before the new one is set. In the other order, pressing the button
    // that is already held would leave it unpressed.
    if (Button* old = pressed_.get()) old->pressed_ = false;
    pressed_ = button;
    if (button) button->pressed_ = true;
}

bool WidgetRouter::PointerDown(glm::vec2 canvasPoint) {
    const Surface* surface = SurfaceAt(canvasPoint);
    SetPressed(surface ? surface->button : nullptr);
    return surface != nullptr;
}

bool WidgetRouter::PointerUp(glm::vec2 canvasPoint) {
    // A button hidden while held lost its press (OnDisable), even if it is back by now.
    Button* pressed = pressed_.get();
    // Read this before SetPressed(nullptr), which clears the same flag.
    const bool stillPressed = pressed && pressed->pressed_;
    SetPressed(nullptr);
    // HitTest rebuilds the surfaces, so a panel that opened over the button during the hold
    // cancels the click.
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
    // Clicks directly instead of through a canvas point, so a partly covered button still works
    // and a press held by the pointer is not replaced.
    return button->Click();
}

}  // namespace platform
