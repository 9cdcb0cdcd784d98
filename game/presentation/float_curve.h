#pragma once
// A keyed float curve for shaping motions, evaluated between its keys linearly or, when smooth,
// easing in and out of every key. Before the first key and after the last it holds that key's
// value; a curve without keys gives 0. The default is the straight ramp from (0, 0) to (1, 1).
//   {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}], "smooth": true}

#include "engine/anim/keyframe.h"
#include "engine/data/type_registry.h"

#include <vector>

namespace game {

struct FloatCurve {
    std::vector<engine::Keyframe<float>> keys = {{0.f, 0.f}, {1.f, 1.f}};
    bool smooth = false;

    float Evaluate(float time) const;
};

}  // namespace game
