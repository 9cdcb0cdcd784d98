/*
 * Ties each Ease value to its text in scene data by position in one list.
 */
#pragma once
// Scene-data names of the tween library's enumerations, in value order.

#include "engine/data/codec.h"
#include "engine/tween/ease.h"

// A new Ease value needs its name at the same position here, or later names shift.
IMMUNE_ENUM(engine::Ease, "Unset", "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad",
            "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart",
            "InQuint", "OutQuint", "InOutQuint", "InExpo", "OutExpo", "InOutExpo", "InCirc",
            "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack", "InElastic", "OutElastic",
            "InOutElastic", "InBounce", "OutBounce", "InOutBounce");
