#pragma once
// State hook: once its state has played through once, keeps asking the graph to move on.

#include "engine/anim/animator.h"
#include "engine/anim/animator_state_hook_of.h"
#include "engine/data/type_registry.h"

#include <string>

namespace game {

class StateMachineLoopChangeBhv : public engine::AnimatorStateHookOf<StateMachineLoopChangeBhv> {
  public:
    // Trigger set on every update after the first full loop, until the graph leaves the state.
    std::string stateAfterLoop;

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;
};

}  // namespace game
