/*
 * Compares the state's normalizedTime with 1 on each state update and sets the trigger once it is
 * past: exactly 1 does not set it, 1.01 does.
 */
#include "game/presentation/state_machine_loop_change_bhv.h"

#include "engine/data/codec.h"

namespace game {

void StateMachineLoopChangeBhv::OnStateUpdate(engine::Animator& animator,
                                              const engine::AnimatorStateInfo& state, int) {
    if (state.normalizedTime > 1.f) animator.SetTrigger(stateAfterLoop);
}

}  // namespace game

IMMUNE_REGISTER(game::StateMachineLoopChangeBhv) {
    type.Base<engine::AnimatorStateHook>().Field("stateAfterLoop",
                                                 &game::StateMachineLoopChangeBhv::stateAfterLoop);
}
