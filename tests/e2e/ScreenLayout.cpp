/*
 * Measures what a frame shows, in canvas units, so that tests can tell whether things on the
 * screen cover each other. WalkScreen goes down the object tree and sorts what it meets into
 * laid-out boxes and full-screen backdrops; Boxes and Backdrops each return one half of that walk.
 * Character works out the rectangle the player's model fills from its vertices, pose and camera,
 * and Overlap gives the area two rectangles share.
 */
#include "e2e/ScreenLayout.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "player/PlayerController.hpp"

namespace e2e {

namespace {

using platform::CanvasRect;
using platform::GameObject;

// Collects during one walk in drawing order. The order matters, because a panel that takes the
// taps removes the boxes found before it.
struct Walk {
    CanvasRect screen, safe;
    std::vector<ScreenLayout::Box> boxes, backdrops;

    // Layers and columns span the screen or its safe area: what hangs in them is laid out.
    void Visit(const GameObject& o) {
        // An inactive object hides its children too, and one about to be destroyed no longer
        // counts, so the whole branch is left out.
        if (!o.activeInHierarchy() || o.isDestroyPending()) return;
        const auto* rt = o.GetComponent<platform::RectTransform>();
        if (rt && rt->rect() != screen && rt->rect() != safe) {
            boxes.push_back({o.name(), rt->rect(), o.GetComponent<platform::Button>() != nullptr});
            return;  // its parts are its own
        }
        // Only objects without a rectangle, or with exactly that of the screen or the safe area,
        // get this far.
        if (const auto* image = rt ? o.GetComponent<platform::Image>() : nullptr) {
            backdrops.push_back({o.name(), rt->rect(), false});
            // A panel that takes the taps covers everything drawn before it.
            if (image->blocksTaps) boxes.clear();
        }
        // The children come after the clearing above, so what lies on a covering panel is kept
        // while what lies beneath it is gone.
        for (const GameObject* child : o.children()) Visit(*child);
    }
};

Walk WalkScreen(const platform::Scene& scene) {
    const platform::Canvas* canvas = platform::Canvas::Find(scene);
    const CanvasRect screen = canvas ? canvas->Bounds() : platform::Canvas::ReferenceBounds();
    // Without a canvas the reference bounds serve as both screen and safe area.
    Walk walk{screen, canvas ? canvas->SafeArea() : screen, {}, {}};
    for (const auto& object : scene.objects()) {
        // Starts from the roots alone, since Visit reaches the children itself; otherwise they
        // would be recorded twice.
        if (!object->parent()) walk.Visit(*object);
    }
    // Coins in flight are on their way, not laid out.
    std::erase_if(walk.boxes, [](const ScreenLayout::Box& b) { return b.name.rfind("FlyingCoin", 0) == 0; });
    return walk;
}

}  // namespace

std::vector<ScreenLayout::Box> ScreenLayout::Boxes(const platform::Scene& scene) {
    return WalkScreen(scene).boxes;
}

// Unlike the boxes, backdrops stay in the list when a later panel covers them.
std::vector<ScreenLayout::Box> ScreenLayout::Backdrops(const platform::Scene& scene) {
    return WalkScreen(scene).backdrops;
}

CanvasRect ScreenLayout::Character(const platform::Scene& scene) {
    const auto* player = game::PlayerController::_instance;
    const auto* camera = scene.FindObjectOfType<platform::Camera>();
    const platform::Canvas* canvas = platform::Canvas::Find(scene);
    // An empty result when there is nothing to measure, so callers should check for it before
    // comparing.
    if (!player || !player->playerSkinnedMeshRenderer || !camera || !canvas) return {};
    // Every vertex where its bone puts it this frame: the pose the picture was drawn in.
    const auto& renderer = *player->playerSkinnedMeshRenderer;
    const platform::Mesh& mesh = *renderer.sharedMesh();
    const platform::Pose& pose = renderer.pose();
    const glm::vec2 size = canvas->size();
    // Read from right to left: from the model to the world, to the camera, to clip space, with the
    // canvas's own proportions.
    const glm::mat4 toClip = camera->projectionMatrix(size.x / size.y) * camera->viewMatrix() *
                             renderer.transform().localToWorld();
    // Starts inside out, so the first vertex sets both corners.
    CanvasRect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (std::size_t i = 0; i < mesh.positions().size(); ++i) {
        // A mesh without bone indices moves as a whole with bone 0.
        const int bone = mesh.bones().empty() ? 0 : mesh.bones()[i];
        const glm::vec4 clip = toClip * pose.bones[bone] * glm::vec4(mesh.positions()[i], 1);
        // Dividing by w gives -1 to 1 across the view, which is moved to 0 to 1 and scaled: on a
        // canvas 1080 wide, 0 becomes 540 and 1 becomes 1080.
        const glm::vec2 at = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size;
        box.min = glm::min(box.min, at);
        box.max = glm::max(box.max, at);
    }
    return box;
}

// An area, not a yes or no: a shared part of 30 by 20 gives 600, and rectangles that share nothing
// give 0.
float ScreenLayout::Overlap(const CanvasRect& a, const CanvasRect& b) {
    const CanvasRect shared = a.Overlap(b);
    return shared.empty() ? 0 : shared.size().x * shared.size().y;
}

}  // namespace e2e
