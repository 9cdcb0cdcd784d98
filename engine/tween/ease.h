#pragma once
// Easing curves: progress 0..1 in, eased progress out. Every ease gives exactly 0 at 0 and 1 at 1;
// Back and Elastic overshoot in between, Bounce stays within 0..1 but turns back.

namespace engine {

enum class Ease {
    Unset,  // no ease chosen: tweens use OutQuad
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// t is clamped to 0..1 first.
float EaseValue(Ease ease, float t);

}  // namespace engine
