#pragma once
// How the view moves from one shot to the next: an ease over a duration; 0 seconds cuts.

#include "engine/camera_rig/not_negative.h"
#include "engine/data/limited.h"
#include "engine/tween/ease.h"

namespace engine {

struct CameraBlendDefinition {
    Ease ease = Ease::InOutSine;
    Limited<float, NotNegative> duration = 1.f;

    bool IsCut() const { return float(duration) <= 0.f; }
};

}  // namespace engine
