/*
 * Turns raw progress into eased progress. EaseValue settles the end points, the default and Linear
 * itself, then splits the remaining enum values into a curve family and a variant of its In curve.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;  // about 10% overshoot
constexpr float kElasticPeriod = 0.3f;

// Four parabolas that meet at 1: at t = 1/2.75 the first gives 7.5625 / 2.75² = 1 and the second
// 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return k * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// Each family is defined once, as its "In" curve; Out and InOut are mirrors of it.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };

float In(Family family, float t) {
    switch (family) {
        case Family::Sine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Expo:
            // Gives 2^-10, not 0, at t = 0; the early return in EaseValue supplies the exact 0.
            return std::exp2(10.f * (t - 1.f));
        case Family::Circ:
            return 1.f - std::sqrt(1.f - t * t);
        case Family::Back:
            return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
        case Family::Elastic: {
            constexpr float shift = kElasticPeriod / 4.f;
            return -std::exp2(10.f * (t - 1.f)) *
                   std::sin((t - 1.f - shift) * 2.f * kPi / kElasticPeriod);
        }
        case Family::Bounce:
            return 1.f - OutBounce(1.f - t);
    }
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    if (ease == Ease::Unset) ease = Ease::OutQuad;
    if (ease == Ease::Linear) return t;

    // Relies on Ease listing In, Out, InOut for each family in Family's order: OutCubic is 7
    // places after InSine, so 7 / 3 = 2 is Cubic and 7 % 3 = 1 is Out.
    const int index = int(ease) - int(Ease::InSine);
    const Family family = Family(index / 3);
    switch (index % 3) {
        case 0:
            return In(family, t);
        case 1:
            return 1.f - In(family, 1.f - t);
        default:
            // InOutQuad at 0.75 gives 1 - 0.5² / 2 = 0.875.
            return t < 0.5f ? In(family, 2.f * t) / 2.f : 1.f - In(family, 2.f - 2.f * t) / 2.f;
    }
}

}  // namespace engine
