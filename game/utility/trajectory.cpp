/*
 * Draws the flight path of a throw as a line with a dot on each of its points, and supplies the
 * matching launch velocity. Start must find the line renderer first; from then on Update redraws
 * the arc each frame while the line is enabled. HideTrajectory and ShowTrajectory only switch the
 * line, and Update reacts to that by hiding or redrawing the dots. The dots are kept in dotsGO and
 * reused from frame to frame.
 */
#include "game/utility/trajectory.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/physics/physics_system.h"

#include <cmath>

IMMUNE_REGISTER(game::Trajectory) {
    using T = game::Trajectory;
    type.Field("resolution", &T::resolution)
        .Field("speed", &T::speed)
        .Field("angle", &T::angle)
        .Field("target", &T::target)
        .Field("lineRenderer", &T::lineRenderer)
        .Field("isTrajectoryVisible", &T::isTrajectoryVisible)
        .Field("dotsGO", &T::dotsGO)
        .Field("deltaTransparencyTrajectory", &T::deltaTransparencyTrajectory)
        .Field("maxTransparencyTrajectory", &T::maxTransparencyTrajectory)
        .Field("dotRadiusTrajectory", &T::dotRadiusTrajectory)
        .Field("dotTemplate", &T::dotTemplate)
        .Handler("HideTrajectory", &T::HideTrajectory)
        .Handler("ShowTrajectory", &T::ShowTrajectory);
}

namespace game {

namespace {
constexpr float kDegToRad = 0.017453292f;
}  // namespace

void Trajectory::Start() {
    lineRenderer = object().GetComponent<engine::LineRenderer>();
    position.assign(size_t(std::max(resolution, 0)) + 1, engine::vec3(0.f));
}

float Trajectory::Gravity() const {
    const auto* physics = const_cast<engine::World&>(world()).GetSystem<engine::PhysicsSystem>();
    // Gravity is returned as a positive magnitude, as the arc formulas need; without a physics
    // system it is 9.81.
    return -(physics ? physics->gravity.y : -9.81f);
}

void Trajectory::Update() {
    engine::LineRenderer& line = lineRenderer.Require();
    if (isTrajectoryVisible && line.enabled()) {
        RenderArc(speed, angle, resolution);
    } else if (!line.enabled() && isTrajectoryVisible) {
        for (const auto& dot : dotsGO)
            if (dot) dot->SetActive(false);
    }
}

void Trajectory::HideTrajectory() {
    lineRenderer->SetEnabled(false);
}

void Trajectory::ShowTrajectory() {
    lineRenderer->SetEnabled(isTrajectoryVisible);
}

float Trajectory::TrajectoryDistance(float v, float theta, float g, float h) {
    const float vy = v * std::sin(theta);
    // Horizontal speed times flight time, for a landing h below the launch. Speed 10 at 45 degrees
    // with g = 10 and h = 0 gives 0.7071 * 14.142 = 10.
    return (v * std::cos(theta) / g) * (vy + std::sqrt(vy * vy + 2.f * g * h));
}

void Trajectory::RenderArc(float v, float angleDegrees, int numberOfLines) {
    if (numberOfLines < 1) throw std::invalid_argument("Trajectory resolution must be at least 1");
    engine::LineRenderer& line = lineRenderer.Require();
    const float theta = angleDegrees * kDegToRad;
    const float g = Gravity();
    const float range = TrajectoryDistance(v, theta, g, 0.f);
    const float across = speed * std::cos(theta);
    // One point more than there are segments, so that both the launch and the landing are
    // included.
    std::vector<engine::vec3> points(size_t(numberOfLines) + 1);
    for (int i = 0; i <= numberOfLines; ++i) {
        const float x = range * (float(i) / float(numberOfLines));
        const float y = x * std::tan(theta) - g * x * x / (2.f * across * across);
        points[size_t(i)] = {0.f, y, x};
    }
    line.positions = std::move(points);

    // Starts one step above 1 because the loop subtracts before use, leaving the first dot opaque.
    // With a step of 0.1 and a limit of 0.3 the dots get 1, 0.9, 0.8 and so on, staying at 0.3
    // from the eighth; the limit is the lowest alpha.
    float alpha = 1.f + deltaTransparencyTrajectory->Value();
    for (size_t k = 0; k < line.positions.size(); ++k) {
        alpha = std::max(alpha - deltaTransparencyTrajectory->Value(),
                         maxTransparencyTrajectory->Value());
        if (k >= dotsGO.size()) dotsGO.push_back(&world().Instantiate(dotTemplate.Require()));
        engine::Object& dot = dotsGO[k].Require();
        // Dots become siblings of this object, so the arc's points are read in the parent's space.
        dot.SetParent(object().Parent(), false);
        dot.transform.SetLocalPosition(line.positions[k]);
        dot.transform.SetLocalScale(engine::vec3(dotRadiusTrajectory->Value()));
        if (auto* renderer = dot.GetComponentInChildren<engine::Renderer>(true)) {
            engine::Material& m = renderer->material();
            engine::vec4 c = m.color();
            c.w = alpha;
            m.SetColor(c);
        }
        // Update may have switched this dot off while the line was disabled.
        dot.SetActive(true);
    }
}

engine::vec3 Trajectory::GetLaunchVelocity() const {
    const float theta = angle * kDegToRad;
    const float range = TrajectoryDistance(speed, theta, Gravity(), 0.f);
    // Only the direction of the range matters, since it is normalized. For a positive range the
    // result is (0, sin, cos) times speed, in the same y-z plane as the arc: speed 10 at 45
    // degrees gives (0, 7.07, 7.07).
    const engine::vec3 h = engine::Normalize(engine::vec3(0.f, 0.f, range));
    return engine::Normalize(engine::vec3(h.x, std::tan(theta), h.z)) * speed;
}

}  // namespace game
