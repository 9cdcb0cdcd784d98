#include "engine/render/camera.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/display/screen.h"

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
    return size.y > 0.f ? size.x / size.y : 1.f;
}

mat4 Camera::ViewMatrix() const {
    // Scale on the camera's object does not change the view.
    const Transform& t = transform();
    const mat4 cameraToWorld =
        glm::translate(mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::scale(mat4(1.f), vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
}

mat4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(float(fieldOfView)), Aspect(), float(nearClipPlane),
                            float(farClipPlane));
}

vec3 Camera::WorldToViewportPoint(vec3 world) const {
    const vec4 clip = ViewProjection() * vec4(world, 1.f);
    const float distance = glm::dot(world - transform().Position(), transform().Forward());
    if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, distance};
    const vec2 ndc = vec2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

vec3 Camera::WorldToScreenPoint(vec3 world) const {
    const vec3 v = WorldToViewportPoint(world);
    const vec2 size = PixelSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

Camera* Camera::Main(World& world) {
    Camera* best = nullptr;
    for (int i = 0; i < world.RootCount(); ++i)
        for (Camera* c : world.GetRoot(i).GetComponentsInChildren<Camera>())
            if (c->IsActiveAndEnabled() && (!best || c->depth >= best->depth)) best = c;
    return best;
}

}  // namespace engine
