#include "game/presentation/state_machine_randomize_state_bhv.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

#include <stdexcept>

namespace game {

void StateMachineRandomizeStateBhv::OnStateEnter(engine::Animator& animator,
                                                 const engine::AnimatorStateInfo&, int) {
    if (!useBlendTree) {
        animator.SetInteger(parameterName, animator.world().random().Range(Min, Max + 1));
        return;
    }
    // A zero or negative step would feed the blend tree infinities or values below its range.
    if (Max <= Min)
        throw std::invalid_argument("useBlendTree needs Max (" + std::to_string(Max) +
                                    ") greater than Min (" + std::to_string(Min) + ")");
    // Drawn from 0, not from Min: with Min above 0 the value may pass 1.
    const int r = animator.world().random().Range(0, Max + 1);
    animator.SetFloat(parameterName, (1.f / float(Max - Min)) * float(r));
}

}  // namespace game

IMMUNE_REGISTER(game::StateMachineRandomizeStateBhv) {
    type.Base<engine::AnimatorStateHook>()
        .Field("Min", &game::StateMachineRandomizeStateBhv::Min)
        .Field("Max", &game::StateMachineRandomizeStateBhv::Max)
        .Field("parameterName", &game::StateMachineRandomizeStateBhv::parameterName)
        .Field("useBlendTree", &game::StateMachineRandomizeStateBhv::useBlendTree);
}
