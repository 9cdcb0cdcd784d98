/*
 * Leaves finding the surrounding keys to SampleKeys and supplies only the blend between two
 * values.
 */
#include "game/presentation/float_curve.h"

#include "engine/anim/keyframe_codec.h"

namespace game {

float FloatCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    return engine::SampleKeys(keys, time, [this](float a, float b, float u) {
        // Bends u before the blend: 0.25 becomes about 0.156, while 0, 0.5 and 1 stay put.
        if (smooth) u = u * u * (3.f - 2.f * u);
        return a + (b - a) * u;
    });
}

}  // namespace game

IMMUNE_REGISTER(game::FloatCurve) {
    type.Field("keys", &game::FloatCurve::keys).Field("smooth", &game::FloatCurve::smooth);
}
