/*
 * Fills a curve record by evaluating one segment four times at the same local parameter.
 */
#include "game/track/point_info.h"

#include "game/track/bezier.h"

namespace game {

PointInfo::PointInfo(engine::vec3 a, engine::vec3 b, engine::vec3 c, engine::vec3 d, float t,
                     bool enabled)
    : Time(t), Enabled(enabled) {
    // Drops the whole segments of a track time: 2.25 is evaluated at 0.25.
    float local = engine::FMod(t, 1.f);
    Position = Bezier::EvaluateSpace(a, b, c, d, local);
    Velocity = Bezier::EvaluateVelocity(a, b, c, d, local);
    Acceleration = Bezier::EvaluateAcceleration(a, b, c, d, local);
    Curvature = Bezier::EvaluateCurvature(a, b, c, d, local);
}

}  // namespace game
