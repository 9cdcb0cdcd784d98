/*
 * Adds the systems a game runs with, offscreen culling among them, to one world. Call it before
 * creating objects with cameras, because the camera rig system learns of cameras only as they are
 * added.
 */
#include "engine/backend/game_systems.h"

#include "engine/anim/animation_system.h"
#include "engine/camera_rig/camera_rig_system.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/offscreen_culling.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_pointer_system.h"

namespace engine {

void AddGameSystems(World& world, std::optional<ScriptedInput> script) {
    // The script is moved on to the input system, so do not read it below this.
    if (script)
        world.AddSystem<InputSystem>(std::move(*script));
    else
        world.AddSystem<InputSystem>();
    world.AddSystem<UiPointerSystem>();
    world.AddSystem<PhysicsSystem>();
    world.AddSystem<TweenSystem>();
    world.AddSystem<AnimationSystem>();
    world.AddSystem<CameraRigSystem>();
    world.AddSystem<OffscreenCulling>();
}

}  // namespace engine
