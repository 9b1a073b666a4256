#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

// Names the two text lines and the close button of a pop-up (the template and every copy).
// Owned by its object; the scene data wires the fields.
class PopUp : public platform::Component {
public:
    platform::Ref<platform::Text> message;   // the first line, the title
    platform::Ref<platform::Text> message2;  // the second line
    platform::Ref<platform::Button> close;
};

}  // namespace game
