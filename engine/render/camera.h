#pragma once
// A camera: where the view comes from (its object's transform, looking along +z) and how it
// projects. The renderer draws through the highest-depth enabled camera; the camera rig moves
// its object and sets its field of view.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/limited.h"
#include "engine/data/positive.h"
#include "engine/data/type_registry.h"

namespace engine {

class Camera : public Component {
  public:
    // Vertical, in degrees.
    Limited<float, Positive> fieldOfView = 60.f;
    Limited<float, Positive> nearClipPlane = 0.3f;
    Limited<float, Positive> farClipPlane = 1000.f;
    // Cleared to before drawing (sRGB, alpha 1) where no sky is drawn.
    vec4 backgroundColor{0.494f, 0.784f, 0.973f, 1.f};
    // Cameras draw in increasing depth; the last one drawn is the main camera.
    float depth = 0.f;
    // Asks the renderer to keep the scene depth as a texture for image passes.
    bool depthTexture = false;

    // Width over height of what this camera draws into (the screen).
    float Aspect() const;
    // The screen in pixels (its world's screen, kept current by the shell).
    vec2 PixelSize() const;

    // World to view space in OpenGL's convention (the camera looks down -z).
    mat4 ViewMatrix() const;
    mat4 ProjectionMatrix() const;
    mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // Screen pixels from the bottom left; z is the distance in front of the camera (negative
    // behind it).
    vec3 WorldToScreenPoint(vec3 world) const;
    // Viewport coordinates: 0..1 across the screen, z as above.
    vec3 WorldToViewportPoint(vec3 world) const;

    // The enabled camera of highest depth in the world, or null.
    static Camera* Main(World& world);

    void OnEnable() override;
    void OnDisable() override;
};

// World points to screen pixels through one camera's view as it stands: the matrices worked out
// once for many points.
class ScreenProjection {
  public:
    explicit ScreenProjection(const Camera& camera);
    // As Camera::WorldToViewportPoint and WorldToScreenPoint.
    vec3 ToViewport(vec3 world) const;
    vec3 ToScreen(vec3 world) const;
    // How far in front of the camera (negative behind it).
    float Distance(vec3 world) const { return glm::dot(world - position_, forward_); }

  private:
    mat4 viewProjection_;
    vec3 position_;
    vec3 forward_;
    vec2 size_;
};

}  // namespace engine
