/*
 * Builds the draw order in two passes over the scene. The first lists the plain widgets and sets
 * enabled layers aside without entering them; the second walks the sorted layers with their
 * subtrees.
 */
#include "platform/widgets/WidgetTree.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/WidgetLayer.hpp"

namespace platform {

const std::vector<RectTransform*>& WidgetTree::Collect(const Scene& scene) {
    order_.clear();
    layers_.clear();
    for (const auto& object : scene.objects()) {
        if (!object->parent()) Visit(*object, false);
    }
    // Band decides before age: dialogs opened 7th and 9th and a decoration opened 3rd come out as
    // 7, 9, 3.
    std::stable_sort(layers_.begin(), layers_.end(), [](const WidgetLayer* a, const WidgetLayer* b) {
        return a->band != b->band ? a->band < b->band : a->openedAt() < b->openedAt();
    });
    // Passing true keeps a nested layer in its place, and also keeps Visit from adding to layers_
    // while this loop iterates over it.
    for (const WidgetLayer* layer : layers_) Visit(layer->gameObject(), true);
    return order_;
}

bool WidgetTree::Listed(const GameObject& object) {
    return object.activeInHierarchy() && !object.isRemoved() && !object.isDormant();
}

void WidgetTree::Visit(const GameObject& object, bool insideLayer) {
    if (!Listed(object)) return;
    if (!insideLayer) {
        if (const auto* layer = object.GetComponent<WidgetLayer>(); layer && layer->enabled()) {
            layers_.push_back(layer);  // drawn after the plain widgets, with the other layers
            return;
        }
    }
    if (auto* rect = object.GetComponent<RectTransform>()) order_.push_back(rect);
    for (const GameObject* child : object.children()) Visit(*child, insideLayer);
}

}  // namespace platform
