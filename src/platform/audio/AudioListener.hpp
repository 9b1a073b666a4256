#pragma once
#include "platform/core/Component.hpp"

namespace platform {

class AudioSystem;

// The ears of the scene: sounds in the world are heard from this object's position, turned as
// it is (+x to the right). Put it on the camera, so what is on the right of the screen is heard
// on the right. The first one enabled is used. Owned by its GameObject.
class AudioListener : public Component {
public:
    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
};

}  // namespace platform
