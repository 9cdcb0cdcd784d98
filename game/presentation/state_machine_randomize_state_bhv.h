#pragma once
// State hook: on entering its state, draws a random value for a controller parameter, an int
// from Min to Max, or a blend-tree float in steps of 1 / (Max - Min).

#include "engine/anim/animator.h"
#include "engine/anim/animator_state_hook_of.h"
#include "engine/data/type_registry.h"

#include <string>

namespace game {

class StateMachineRandomizeStateBhv
    : public engine::AnimatorStateHookOf<StateMachineRandomizeStateBhv> {
  public:
    int Min = 0;
    // Inclusive.
    int Max = 0;
    std::string parameterName;
    // Sets a float for a blend tree instead of an int; needs Max greater than Min.
    bool useBlendTree = false;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                      int layer) override;
};

}  // namespace game
