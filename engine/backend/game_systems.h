#pragma once
// The engine services a game world runs with, in one place for every shell.

#include "engine/input/scripted_input.h"

#include <optional>

namespace engine {

class World;

// Input (from the script when one is given) and its routing to the UI, physics, tweens,
// animation and the camera rig.
void AddGameSystems(World& world, std::optional<ScriptedInput> script = std::nullopt);

}  // namespace engine
