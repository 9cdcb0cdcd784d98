#pragma once
// How the direct-position steering answers a press.

#include "engine/data/codec.h"

namespace game {

enum class RunnerType {
    HoldToMove = 0,
    HoldToMoveForward = 1,
    TapToMoveForward = 2,
    TapAndHold = 3
};

}  // namespace game

IMMUNE_ENUM(game::RunnerType, "HoldToMove", "HoldToMoveForward", "TapToMoveForward", "TapAndHold");
