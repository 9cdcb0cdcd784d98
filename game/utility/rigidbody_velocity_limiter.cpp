/*
 * Scales a body's velocity down when its speed exceeds the current cap, keeping its direction.
 * Awake copies the authored cap into both the current and the initial value; overrides change just
 * the current one and a restore copies the initial one back.
 */
#include "game/utility/rigidbody_velocity_limiter.h"

#include "engine/core/object.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(game::RigidbodyVelocityLimiter) {
    type.Field("maxVelocity", &game::RigidbodyVelocityLimiter::maxVelocity)
        .Field("rigidbody", &game::RigidbodyVelocityLimiter::rigidbody)
        .Handler("OverrideMaxVelocity", &game::RigidbodyVelocityLimiter::OverrideMaxVelocity)
        .Handler("RestoreInitialLimit", &game::RigidbodyVelocityLimiter::RestoreInitialLimit);
}

namespace game {

void RigidbodyVelocityLimiter::Awake() {
    currMaxVelocity = initialSpeedLimit = maxVelocity;
}

void RigidbodyVelocityLimiter::OnValidate() {
    if (!rigidbody) rigidbody = object().GetComponent<engine::Rigidbody>();
}

void RigidbodyVelocityLimiter::FixedUpdate() {
    engine::Rigidbody* body = rigidbody.Get();
    if (!body) return;
    const float speed = glm::length(body->velocity);
    // A speed of 20 under a cap of 5 is scaled by 0.25. With a cap of 0 or more, a resting body
    // never reaches the division.
    if (speed > currMaxVelocity) body->velocity *= currMaxVelocity / speed;
}

void RigidbodyVelocityLimiter::OverrideMaxVelocity(float newMax) {
    currMaxVelocity = newMax;
}

void RigidbodyVelocityLimiter::TemporarilyOverrideMaxVelocity(float newMax, float duration) {
    currMaxVelocity = newMax;
    // An earlier restore left waiting would end this override before its own duration is up.
    if (tempVelocityRoutine) StopRoutine(tempVelocityRoutine);
    tempVelocityRoutine = StartRoutine(RestoreInitialVelocityRoutine(duration));
}

void RigidbodyVelocityLimiter::RestoreInitialLimit() {
    currMaxVelocity = initialSpeedLimit;
}

engine::Routine RigidbodyVelocityLimiter::RestoreInitialVelocityRoutine(float duration) {
    co_await engine::WaitSecondsRealtime{duration};
    RestoreInitialLimit();
}

}  // namespace game
