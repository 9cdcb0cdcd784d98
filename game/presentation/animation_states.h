#pragma once

#include "engine/data/codec.h"

namespace game {

// The situation a runner's animation is in; each upgrade level names one trigger per situation.
enum class AnimationStates : int {
    Walk = 0,
    Idle = 1,
    Cheers = 2,
    Lose = 3,
};

}  // namespace game

IMMUNE_ENUM(game::AnimationStates, "Walk", "Idle", "Cheers", "Lose");
