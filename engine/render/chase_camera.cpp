/*
 * Computes a wanted pose from the target's position and heading each late update, then glides or
 * jumps to it and turns towards the look point. Without a target the camera stays where it is.
 */
#include "engine/render/chase_camera.h"

#include "engine/data/codec.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

#include <cmath>

IMMUNE_REGISTER(engine::ChaseCamera) {
    type.Field("target", &engine::ChaseCamera::target)
        .Field("offset", &engine::ChaseCamera::offset)
        .Field("lookAhead", &engine::ChaseCamera::lookAhead)
        .Field("lookHeight", &engine::ChaseCamera::lookHeight)
        .Field("sharpness", &engine::ChaseCamera::sharpness)
        .Field("snapDistance", &engine::ChaseCamera::snapDistance);
}

namespace engine {

void ChaseCamera::LateUpdate() {
    Object* t = target.Get();
    if (!t) return;
    const Transform& tt = t->transform;
    // Only the heading counts: a runner leaning or a slope does not tip the camera.
    vec3 forward = tt.Forward();
    forward.y = 0.f;
    forward = Normalize(forward);
    // A target facing straight up or down has no heading left once y is dropped.
    if (forward == vec3(0.f)) forward = kForward;
    const vec3 right = glm::cross(kUp, forward);
    const vec3 wanted = tt.Position() + right * offset.x + kUp * offset.y + forward * offset.z;
    const vec3 look = tt.Position() + forward * lookAhead + kUp * lookHeight;
    vec3 position = wanted;
    const float dt = world().time.deltaTime;
    // The first placement always jumps. The exponential makes the glide independent of frame rate:
    // sharpness 6 at 1/60 s closes 1 - exp(-0.1), about 9.5% of the gap.
    if (placed_ && glm::distance(transform().Position(), wanted) < snapDistance)
        position = glm::mix(transform().Position(), wanted, 1.f - std::exp(-sharpness * dt));
    placed_ = true;
    transform().SetPosition(position);
    transform().SetRotation(LookRotation(look - position, kUp));
}

}  // namespace engine
