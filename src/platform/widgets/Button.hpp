#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Object.hpp"

namespace platform {

// A tappable widget: its hit area is its object's RectTransform. Owned by its GameObject.
//
// Two kinds of click handler: scene handlers, wired once by the scene data, and run-time
// handlers ("listeners") that game code adds and removes. RemoveAllListeners removes only the
// run-time ones, so what the scene wired stays. A click runs the scene handlers first, then the
// run-time ones, each in the order added.
class Button final : public Component {
public:
    using Handler = std::function<void()>;
    using ListenerId = std::uint64_t;

    Button();

    // What assistive technology calls it when its face says nothing a listener could use (an
    // icon, an arrow): said instead of the face's text. Empty: the face's text is its name.
    std::string label;
    // A switch's state (on or off), for assistive technology; none for a plain button.
    std::optional<bool> switchedOn;
    // Where a keyboard's or a gamepad's focus lands when this button's layer comes up (PLAY on
    // the menu, COLLECT on the reward dialog); otherwise the layer's first button in reading order.
    bool focusFirst = false;

    // The name a screen reader says: `label`, or else the texts on its face (its own and its
    // descendants' active labels, in child order), joined by spaces.
    std::string AccessibleName() const;

    // Raised by every click of any button, before its handlers (the click sound hangs here).
    static inline Event<> AnyClick;

    void AddSceneHandler(Handler handler);
    // Skipped once `owner` is destroyed, so a handler never reaches a dead component.
    void AddSceneHandler(const Object& owner, Handler handler);

    ListenerId AddListener(Handler handler);
    ListenerId AddListener(const Object& owner, Handler handler);
    // Does nothing for an id that is not (or no longer) there.
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();

    // Runs the handlers over the lists as they stood when the click began: handlers may add,
    // remove or destroy freely. Only a button that is active in the hierarchy and enabled can
    // be clicked; otherwise nothing runs and the result is false.
    bool Click();

    // Held down by the pointer right now (the renderer shows it pressed).
    bool pressed() const { return pressed_; }
    // Creation order of buttons: a larger serial is a newer button.
    std::uint64_t serial() const { return serial_; }

    void OnDisable() override { pressed_ = false; }

private:
    friend class WidgetRouter;

    struct Entry {
        ListenerId id = 0;
        Handler handler;
        std::optional<ObjectId> owner;  // when set, runs only while it is alive
    };
    ListenerId Append(std::vector<Entry>& list, Handler handler, std::optional<ObjectId> owner);
    static void Run(const std::vector<Entry>& entries);

    std::vector<Entry> scene_;
    std::vector<Entry> runtime_;
    ListenerId nextId_ = 1;
    std::uint64_t serial_;
    bool pressed_ = false;

    static inline std::uint64_t lastSerial_ = 0;
};

}  // namespace platform
