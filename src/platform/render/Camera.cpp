#include "platform/render/Camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.hpp"
#include "platform/render/RenderList.hpp"

namespace platform {

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    // lookAt is right-handed, which would put +x on the left when looking along +z; the mirror
    // keeps the object's right() on the right of the screen (the renderer flips its front faces).
    return glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * glm::lookAt(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

void Camera::OnEnable() { RenderList::Of(scene()).Add(this); }
void Camera::OnDisable() { RenderList::Of(scene()).Remove(this); }

}  // namespace platform
