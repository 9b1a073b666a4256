/*
 * Keeps a button's click handlers in two lists and works out its spoken name. Each way of adding a
 * handler ends in Append, which stores it with an id and an optional owner. Click then raises
 * AnyClick and passes copies of both lists to Run, scene handlers first.
 */
#include "platform/widgets/Button.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/widgets/Text.hpp"

namespace platform {

Button::Button() : serial_(++lastSerial_) {}

namespace {

// Each text leaves one trailing space as the separator for the next, which AccessibleName trims at
// the end. An inactive object silences its whole subtree.
void AppendTexts(const GameObject& object, std::string& out) {
    if (!object.activeInHierarchy()) return;
    if (const auto* text = object.GetComponent<Text>(); text && text->isActiveAndEnabled()) {
        for (const char c : text->text) {
            const bool space = c == '\n' || c == ' ';
            if (space && (out.empty() || out.back() == ' ')) continue;  // one space between words
            out += space ? ' ' : c;
        }
        if (!out.empty() && out.back() != ' ') out += ' ';
    }
    for (const GameObject* child : object.children()) AppendTexts(*child, out);
}

}  // namespace

std::string Button::AccessibleName() const {
    if (!label.empty()) return label;
    std::string name;
    AppendTexts(gameObject(), name);
    if (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

Button::ListenerId Button::Append(std::vector<Entry>& list, Handler handler, std::optional<ObjectId> owner) {
    // Both lists draw on one counter, so an id is not reused after removal, and RemoveListener
    // finds no match for a scene handler's id.
    const ListenerId id = nextId_++;
    list.push_back({id, std::move(handler), owner});
    return id;
}

void Button::AddSceneHandler(Handler handler) { Append(scene_, std::move(handler), std::nullopt); }

void Button::AddSceneHandler(const Object& owner, Handler handler) {
    Append(scene_, std::move(handler), owner.id());
}

Button::ListenerId Button::AddListener(Handler handler) {
    return Append(runtime_, std::move(handler), std::nullopt);
}

Button::ListenerId Button::AddListener(const Object& owner, Handler handler) {
    return Append(runtime_, std::move(handler), owner.id());
}

void Button::RemoveListener(ListenerId id) {
    std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; });
}

void Button::RemoveAllListeners() { runtime_.clear(); }

bool Button::Click() {
    // Checked once, up front: a handler that disables the button does not stop the handlers after
    // it.
    if (!isActiveAndEnabled()) return false;
    // Copies: a handler may change either list, or destroy this button's object.
    const std::vector<Entry> sceneHandlers = scene_;
    const std::vector<Entry> runtimeHandlers = runtime_;
    AnyClick.Raise();
    Run(sceneHandlers);
    Run(runtimeHandlers);
    return true;
}

void Button::Run(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        // Tested just before each call, so an owner destroyed by an earlier handler of the same
        // click is skipped too.
        if (entry.owner && !Object::IsAlive(*entry.owner)) continue;
        if (entry.handler) entry.handler();
    }
}

}  // namespace platform
