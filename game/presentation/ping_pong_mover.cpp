/*
 * Height is computed afresh from game time each frame and added to the stored start, so no error
 * builds up and movers with equal settings stay in step.
 */
#include "game/presentation/ping_pong_mover.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

#include <cmath>

namespace game {

float PingPongMover::TriangleWave(float t) {
    // Wraps t into 0 to 2, negatives included: 2.5 gives phase 0.5 and result 0.5, while -0.5
    // gives phase 1.5 and also 0.5.
    const float phase = t - 2.f * std::floor(t / 2.f);
    return 1.f - std::abs(phase - 1.f);
}

void PingPongMover::Awake() {
    startPos = lastPos = transform().Position();
    if (randomReverse) isReverse = world().random().Value() > 0.5f;
}

void PingPongMover::Update() {
    const float ramp = TriangleWave(float(world().time.time) * speed);
    const float height = easeCurve.Evaluate(ramp) * magnitude;
    lastPos.y = isReverse ? startPos.y - height : startPos.y + height;
    transform().SetPosition(lastPos);
}

}  // namespace game

IMMUNE_REGISTER(game::PingPongMover) {
    type.Field("speed", &game::PingPongMover::speed)
        .Field("magnitude", &game::PingPongMover::magnitude)
        .Field("isReverse", &game::PingPongMover::isReverse)
        .Field("randomReverse", &game::PingPongMover::randomReverse)
        .Field("easeCurve", &game::PingPongMover::easeCurve);
}
