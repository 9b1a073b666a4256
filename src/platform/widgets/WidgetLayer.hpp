#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"

namespace platform {

// Lifts its object's widgets above everything opened before it: each time the object becomes
// active, its whole subtree goes to the top of the draw order, and so of taps (WidgetTree).
// A dialog opened over a message is above the message, and a message opened over a dialog is
// above the dialog. A band keeps a kind of layer above every lower band whatever its age: the
// fleeting decorations over the dialogs, the start-up splash over everything. Owned by its
// GameObject.
class WidgetLayer : public Component {
public:
    enum class Band : std::uint8_t { dialogs, decorations, splash };

    WidgetLayer() = default;
    explicit WidgetLayer(Band band) : band(band) {}

    Band band = Band::dialogs;

    // When it last became active: a larger number opened later.
    std::uint64_t openedAt() const { return openedAt_; }

    void OnEnable() override { openedAt_ = ++lastOpened_; }

private:
    std::uint64_t openedAt_ = 0;
    static inline std::uint64_t lastOpened_ = 0;
};

}  // namespace platform
