#pragma once
// Previews a throw: every visible frame the arc of a launch at speed and angle is drawn on the
// object's line renderer, with a row of dots along it fading from the first to the last.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "engine/render/line_renderer.h"
#include "engine/vars/shared_value.h"

#include <vector>

namespace game {

class Trajectory : public engine::Component {
  public:
    // Line pieces; the arc has resolution + 1 points.
    int resolution = 10;
    float speed = 10.f;
    // Elevation, in degrees.
    float angle = 30.f;
    engine::Ref<engine::Object> target;
    engine::Ref<engine::LineRenderer> lineRenderer;
    bool isTrajectoryVisible = false;
    // Grown on demand, never shrunk.
    std::vector<engine::Ref<engine::Object>> dotsGO;

    void Start() override;
    void Update() override;

    void HideTrajectory();
    void ShowTrajectory();
    // speed * (0, sin angle, cos angle) for a forward throw.
    engine::vec3 GetLaunchVelocity() const;

    // The flat-ground range of a launch from height initialHeight; angle in radians, gravity a
    // positive magnitude.
    static float TrajectoryDistance(float speed, float angle, float gravity, float initialHeight);

  private:
    void RenderArc(float speed, float angle, int numberOfLines);
    float Gravity() const;

    std::vector<engine::vec3> position;
    engine::AssetRef<engine::SharedFloat> deltaTransparencyTrajectory;
    engine::AssetRef<engine::SharedFloat> maxTransparencyTrajectory;
    engine::AssetRef<engine::SharedFloat> dotRadiusTrajectory;
    engine::Ref<engine::Object> dotTemplate;

    IMMUNE_REFLECT(Trajectory);
};

}  // namespace game
