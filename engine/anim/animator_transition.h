#pragma once
// A way out of a state (or out of any state of a layer) into another:
//   {"to": "Walk", "conditions": [{"parameter": "walk0"}], "duration": 0.2}
//   {"to": "Idle", "hasExitTime": true, "exitTime": 1}
// It fires when all its conditions hold and, with an exit time, once the state's normalized time
// reaches exitTime (for a looping state with exitTime below 1: each time a loop passes that
// point). Firing consumes the triggers of its conditions and cross-fades over `duration` seconds.

#include "engine/anim/animator_condition.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;    // normalized time of the source state
    float duration = 0.25f;  // seconds of cross-fade; 0 cuts
    float offset = 0.f;      // normalized time the destination starts at
    // Any-state transitions only: whether the transition may restart the state it leads to.
    bool canTransitionToSelf = true;

    int target = -1;  // state index in the layer, resolved when the graph is linked
};

}  // namespace engine
