#include "platform/services/AdOverlay.hpp"

#include <cmath>
#include <utility>

#include "platform/core/Scene.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"
#include "platform/widgets/Text.hpp"
#include "platform/widgets/WidgetLayer.hpp"

namespace platform {
namespace {

const glm::vec4 kBackdrop{0.05f, 0.05f, 0.08f, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kSkipFill{0.85f, 0.85f, 0.85f, 1};

GameObject& Widget(Scene& scene, const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size) {
    GameObject& object = scene.CreateObject(name, parent);
    object.AddComponent<RectTransform>(anchor, anchor, offset, size);
    return object;
}

std::string WholeSeconds(double seconds) {
    // Rounds up, so 2.3 shows as 3 and 0 appears only when the time is up. The small subtraction
    // absorbs floating-point noise: 3.0000001 stays 3 instead of jumping to 4. Negative times
    // count as 0.
    return std::to_string(static_cast<long>(std::ceil(std::max(seconds, 0.0) - 1e-6)));
}

}  // namespace

void AdOverlay::Open(double seconds, std::function<void()> onSkip) {
    Close();
    // Over the whole screen, whatever its shape.
    GameObject& root = Widget(scene_, "AdOverlay", nullptr, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root.GetComponent<RectTransform>()->stretch = {1, 1};
    root.AddComponent<Image>(kBackdrop, true);
    root.AddComponent<WidgetLayer>();  // above every window open before it
    root_ = &root;

    // The placement's name is the advert service's word, not the player's.
    Widget(scene_, "AdTitle", &root, {0.5f, 0.5f}, {0, 190}, {900, 120})
        .AddComponent<Text>("Advert", 72, kWhite);
    remaining_ = &Widget(scene_, "AdRemaining", &root, {0.5f, 0.5f}, {0, 0}, {400, 200})
                      .AddComponent<Text>(WholeSeconds(seconds), 160, kWhite);

    GameObject& skip = Widget(scene_, kSkipButtonName, &root, {1, 1}, {-40, -60}, {260, 120});
    skip.GetComponent<RectTransform>()->safeArea = true;  // clear of a notch in the corner
    skip.AddComponent<Image>(kSkipFill);
    skip.AddComponent<Button>().AddSceneHandler(std::move(onSkip));
    Widget(scene_, "AdSkipLabel", &skip, {0.5f, 0.5f}, {0, 0}, {260, 120}).AddComponent<Text>("Skip", 56);
}

void AdOverlay::SetRemaining(double seconds) {
    if (Text* text = remaining_.get()) text->text = WholeSeconds(seconds);
}

void AdOverlay::Close() {
    if (GameObject* root = root_.get()) {
        root->SetActive(false);  // gone from the screen and from taps at once; freed at the end of the frame
        scene_.Destroy(*root);
    }
    // Cleared now, not when the objects are freed, so root() is null and SetRemaining does nothing
    // as soon as Close returns. A second Close is harmless for the same reason.
    root_ = nullptr;
    remaining_ = nullptr;
}

}  // namespace platform
