#pragma once
// The engine services a game world runs with, in one place for every shell.

#include "engine/input/scripted_input.h"

#include <optional>

namespace engine {
class World;
}

namespace app {

// Input (from the script when one is given) and its routing to the UI, physics, tweens and
// animation.
void AddGameSystems(engine::World& world,
                    std::optional<engine::ScriptedInput> script = std::nullopt);

}  // namespace app
