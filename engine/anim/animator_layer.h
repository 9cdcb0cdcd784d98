#pragma once
// One state machine of a controller. Layers play at the same time; each later layer overrides,
// by its weight, the joints its clips animate (a face layer over a body layer).
//   {"name": "Body", "defaultState": "Idle", "states": [...], "anyStateTransitions": [...]}
// Any-state transitions are tried before the current state's own, each list in order.

#include "engine/anim/animator_state.h"
#include "engine/anim/animator_transition.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorLayer {
    std::string name;
    float weight = 1.f;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    int defaultIndex = -1;  // resolved when the graph is linked

    int FindState(std::string_view stateName) const;
};

}  // namespace engine
