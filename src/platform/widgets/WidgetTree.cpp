/*
 * Lists a scene's RectTransforms by walking down from its top-level objects.
 */
#include "platform/widgets/WidgetTree.hpp"

#include "platform/core/Scene.hpp"
#include "platform/widgets/RectTransform.hpp"

namespace platform {

void WidgetTree::Collect(const Scene& scene, std::vector<RectTransform*>& out) {
    out.clear();
    for (const auto& object : scene.objects()) {
        // Children are left to Visit; starting from them here too would list them twice.
        if (!object->parent()) Visit(*object, out);
    }
}

void WidgetTree::Visit(const GameObject& object, std::vector<RectTransform*>& out) {
    if (!object.activeInHierarchy() || object.isRemoved() || object.isDormant()) return;
    // An object without a RectTransform is not listed, but its children still are.
    if (auto* rect = object.GetComponent<RectTransform>()) out.push_back(rect);
    for (const GameObject* child : object.children()) Visit(*child, out);
}

}  // namespace platform
