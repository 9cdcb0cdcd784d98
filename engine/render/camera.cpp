/*
 * Projects world points to the screen and keeps the world's camera list in step as cameras are
 * switched. The view comes from the object's transform, the projection from the fields and the
 * screen's shape. ScreenProjection combines them once; the point methods of Camera build a
 * temporary one per call.
 */
#include "engine/render/camera.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/display/screen.h"
#include "engine/render/camera_list.h"

#include <glm/gtc/matrix_transform.hpp>

IMMUNE_REGISTER(engine::Camera) {
    type.Field("fieldOfView", &engine::Camera::fieldOfView)
        .Field("nearClipPlane", &engine::Camera::nearClipPlane)
        .Field("farClipPlane", &engine::Camera::farClipPlane)
        .Field("backgroundColor", &engine::Camera::backgroundColor)
        .Field("depth", &engine::Camera::depth)
        .Field("depthTexture", &engine::Camera::depthTexture);
}

namespace engine {

vec2 Camera::PixelSize() const {
    return world().screen().Size();
}

float Camera::Aspect() const {
    const vec2 size = PixelSize();
    // A screen of zero height gives 1 rather than a division by zero.
    return size.y > 0.f ? size.x / size.y : 1.f;
}

mat4 Camera::ViewMatrix() const {
    // Scale on the camera's object does not change the view.
    const Transform& t = transform();
    const mat4 cameraToWorld =
        glm::translate(mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The object looks along +z but OpenGL's view along -z, so z is flipped last: a point 10 units
    // in front goes from z = 10 to -10.
    return glm::scale(mat4(1.f), vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
}

mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(float(fieldOfView)), Aspect(), float(nearClipPlane),
                            float(farClipPlane));
}

vec3 Camera::WorldToViewportPoint(vec3 world) const {
    return ScreenProjection(*this).ToViewport(world);
}

vec3 Camera::WorldToScreenPoint(vec3 world) const {
    return ScreenProjection(*this).ToScreen(world);
}

Camera* Camera::Main(World& world) {
    return CameraList::Of(world).Main();
}

void Camera::OnEnable() {
    CameraList::Of(world()).Enabled(*this);
}

void Camera::OnDisable() {
    CameraList::Of(world()).Disabled(*this);
}

// Copies everything it needs, so a camera moved or a screen resized later calls for a new one.
ScreenProjection::ScreenProjection(const Camera& camera)
    : viewProjection_(camera.ViewProjection()),
      position_(camera.transform().Position()),
      forward_(camera.transform().Forward()),
      size_(camera.PixelSize()) {}

vec3 ScreenProjection::ToViewport(vec3 world) const {
    const vec4 clip = viewProjection_ * vec4(world, 1.f);
    const float distance = Distance(world);
    // In the camera's own plane w is near 0 and the division would blow up, so the screen's centre
    // is returned.
    if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, distance};
    const vec2 ndc = vec2(clip) / clip.w;
    // Maps -1..1 to 0..1: 0.5 becomes 0.75. Behind the camera w is negative and x and y come out
    // mirrored, so callers need the sign of z.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

vec3 ScreenProjection::ToScreen(vec3 world) const {
    const vec3 v = ToViewport(world);
    return {v.x * size_.x, v.y * size_.y, v.z};
}

}  // namespace engine
