#include "platform/render/Camera.hpp"

#include <algorithm>
#include <cmath>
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

float Camera::VerticalFieldOfView(float aspect) const {
    if (horizontalFieldOfView <= 0 || !(aspect > 0)) return fieldOfView;
    const float across = std::clamp(horizontalFieldOfView, 1.0f, 179.0f);
    const float keepingAcross = glm::degrees(2 * std::atan(std::tan(glm::radians(across) / 2) / aspect));
    return std::clamp(std::max(fieldOfView, keepingAcross), 1.0f, 179.0f);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float shape = aspect > 0 ? aspect : 1.0f;
    return glm::perspective(glm::radians(VerticalFieldOfView(shape)), shape, nearClip, farClip);
}

void Camera::OnEnable() { RenderList::Of(scene()).Add(this); }
void Camera::OnDisable() { RenderList::Of(scene()).Remove(this); }

}  // namespace platform
