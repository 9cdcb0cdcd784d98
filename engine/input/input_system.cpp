/*
 * Acts only in the Input phase; the script is fed before BeginFrame so that its events for this
 * frame still take effect in it.
 */
#include "engine/input/input_system.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

void InputSystem::Run(FramePhase phase, World& world) {
    if (phase != FramePhase::Input) return;
    Input& input = world.input();
    if (script_) script_->Feed(input, world.time.frameCount);
    input.BeginFrame(world.time.frameCount);
}

}  // namespace engine
