#pragma once
#include <vector>

namespace platform {

class Scene;
class GameObject;
class RectTransform;

// The widgets of a scene in draw order: top-level objects in creation order, each followed by
// its children in child order (depth first). Later in this order is drawn later, so it is on
// top: a child above its parent, a later sibling above an earlier one. Only objects active in
// the hierarchy are listed; an inactive object hides its whole subtree.
class WidgetTree {
public:
    // Clears `out` and fills it (its capacity is kept, so a caller per frame does not allocate).
    static void Collect(const Scene& scene, std::vector<RectTransform*>& out);

private:
    static void Visit(const GameObject& object, std::vector<RectTransform*>& out);
};

}  // namespace platform
