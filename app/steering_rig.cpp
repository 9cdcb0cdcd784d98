/*
 * Finds the object that is steered, its two sideways bounds and a drag factor kept at 0.001 or
 * more, from whichever steering the scene has switched on.
 */
#include "app/steering_rig.h"

#include "engine/core/world.h"
#include "game/race/horizontal_movment.h"
#include "game/race/input_handler.h"
#include "game/race/player_inputs.h"
#include "game/race/player_movement.h"

#include <algorithm>

namespace app {

std::optional<SteeringRig> FindSteeringRig(engine::World& world, engine::Object& player) {
    auto* body = player.GetComponentInChildren<game::HorizontalMovment>(true);
    // A scene that steers by touch position keeps the drag steering's component, switched off.
    if (body && body->enabled()) {
        // An enabled drag component settles the choice: without a handler and its speed the result
        // is empty, with no fallback to the touch steering below.
        auto* handler = world.FindComponent<game::InputHandler>(true);
        if (!handler || !handler->speed) return std::nullopt;
        return SteeringRig{&body->object(), body->minRotation, body->maxRotation,
                           std::max(handler->speed->Value(), 0.001f)};
    }
    if (auto* movement = world.FindComponent<game::PlayerMovement>(true)) {
        auto* inputs = world.FindComponent<game::PlayerInputs>(true);
        if (!inputs || !inputs->trackWidth || !inputs->sensitivity || !movement->player)
            return std::nullopt;
        // With width 6 and sensitivity 2 the bounds are -3 and 3 and the factor is 12.
        const float width = inputs->trackWidth->Value();
        return SteeringRig{movement->player.Get(), -width / 2.f, width / 2.f,
                           std::max(width * inputs->sensitivity->Value(), 0.001f)};
    }
    return std::nullopt;
}

}  // namespace app
