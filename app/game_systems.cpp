/*
 * Registers the same five systems on a world for every caller; the one choice is whether the input
 * system is built from a script, which is moved into it, or default-constructed when none is
 * given.
 */
#include "app/game_systems.h"

#include "engine/anim/animation_system.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_pointer_system.h"

namespace app {

void AddGameSystems(engine::World& world, std::optional<engine::ScriptedInput> script) {
    if (script)
        world.AddSystem<engine::InputSystem>(std::move(*script));
    else
        world.AddSystem<engine::InputSystem>();
    world.AddSystem<engine::UiPointerSystem>();
    world.AddSystem<engine::PhysicsSystem>();
    world.AddSystem<engine::TweenSystem>();
    world.AddSystem<engine::AnimationSystem>();
}

}  // namespace app
