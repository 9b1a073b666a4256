/*
 * Makes the basic widgets from which the screens are assembled. Every helper goes through Rect,
 * which creates a child object with a RectTransform, and then adds an image, text or button or
 * adjusts that transform. The helpers return the new object or component, so callers can nest more
 * widgets or keep a pointer to what will change.
 */
#include "content/ScreenKit.hpp"

#include "platform/core/Scene.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/RectTransform.hpp"

namespace content {

using platform::GameObject;

GameObject& ScreenKit::Rect(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                            glm::vec2 size) {
    GameObject& object = parent.scene().CreateObject(name, &parent);
    // The anchor is passed twice, as anchor and as pivot, so offsets are measured between matching
    // points. At kTopRight an offset of {-30, -30} leaves 30 units free at the top and right.
    object.AddComponent<platform::RectTransform>(anchor, anchor, offset, size);
    return object;
}

GameObject& ScreenKit::Panel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                             glm::vec2 size, glm::vec4 color, float radius) {
    GameObject& object = Rect(parent, name, anchor, offset, size);
    object.AddComponent<platform::Image>(color).cornerRadius = radius;
    return object;
}

platform::Text& ScreenKit::Label(GameObject& parent, const std::string& name, glm::vec2 anchor,
                                 glm::vec2 offset, glm::vec2 size, const std::string& text, float fontSize,
                                 glm::vec4 color, platform::TextAlignment align) {
    GameObject& object = Rect(parent, name, anchor, offset, size);
    return object.AddComponent<platform::Text>(text, fontSize, color, align);
}

platform::Button& ScreenKit::MakeButton(GameObject& parent, const std::string& name, glm::vec2 anchor,
                                        glm::vec2 offset, glm::vec2 size, glm::vec4 color,
                                        const std::string& caption, float fontSize) {
    GameObject& object = Panel(parent, name, anchor, offset, size, color);
    // The caption box is as large as the button, so centred text sits in its middle.
    Label(object, name + "_label", kCentre, {0, 0}, size, caption, fontSize);
    return object.AddComponent<platform::Button>();
}

GameObject& ScreenKit::Layer(GameObject& parent, const std::string& name) {
    GameObject& object = Rect(parent, name, kCentre, {0, 0}, {0, 0});
    // The size is zero, so the cover comes from the stretch alone. Rect has just added the
    // transform, so the lookup finds it.
    object.GetComponent<platform::RectTransform>()->stretch = {1, 1};
    return object;
}

GameObject& ScreenKit::Backdrop(GameObject& parent, const std::string& name, glm::vec4 color,
                                bool blocksTaps) {
    GameObject& object = Layer(parent, name);
    // A colour with zero alpha still makes an image, which can be faded in later.
    object.AddComponent<platform::Image>(color, blocksTaps);
    return object;
}

GameObject& ScreenKit::SafeColumn(GameObject& parent, const std::string& name) {
    GameObject& object = Layer(parent, name);
    // Has no image of its own. Placed on a Backdrop, it keeps the controls inside the safe area
    // while the colour fills the screen.
    object.GetComponent<platform::RectTransform>()->safeArea = true;
    return object;
}

GameObject& ScreenKit::Coin(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                            float size) {
    GameObject& coin = Panel(parent, name, anchor, offset, {size, size}, kGold, kRound);
    // The letter scales with the coin: at size 100 the font is 68.
    Label(coin, name + "Mark", kCentre, {0, 0}, {size, size}, "C", size * 0.68f, kCoinMark);
    return coin;
}

}  // namespace content
