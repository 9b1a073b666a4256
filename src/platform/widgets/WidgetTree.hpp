#pragma once
#include <vector>

namespace platform {

class Scene;
class GameObject;
class RectTransform;
class WidgetLayer;

// The widgets of a scene in draw order. The plain widgets come first: top-level objects in
// creation order, each followed by its children in child order (depth first), so a child is
// above its parent and a later sibling above an earlier one. Then every layer (an object with an
// enabled WidgetLayer, wherever it hangs) with its subtree, by band and then in the order they
// were opened, the newest last and so on top. A layer inside a layer stays in its place in the
// outer one. Only objects active in the hierarchy are listed; an inactive object hides its whole
// subtree. Owns its lists (their capacity is kept, so a caller per frame does not allocate).
class WidgetTree {
public:
    // The draw order now, valid until the next call.
    const std::vector<RectTransform*>& Collect(const Scene& scene);

private:
    void Visit(const GameObject& object, bool insideLayer);
    static bool Listed(const GameObject& object);

    std::vector<RectTransform*> order_;
    std::vector<const WidgetLayer*> layers_;
};

}  // namespace platform
