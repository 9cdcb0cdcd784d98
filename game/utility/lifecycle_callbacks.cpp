#include "game/utility/lifecycle_callbacks.h"

#include "engine/data/codec.h"
#include "game/utility/collision_callbacks.h"

IMMUNE_REGISTER(game::LifecycleCallbacks) {
    type.Field("CreatedCallback", &game::LifecycleCallbacks::CreatedCallback)
        .Field("EnabledCallback", &game::LifecycleCallbacks::EnabledCallback)
        .Field("FirstFrameCallback", &game::LifecycleCallbacks::FirstFrameCallback)
        .Field("DisabledCallback", &game::LifecycleCallbacks::DisabledCallback)
        .Field("DestroyedCallback", &game::LifecycleCallbacks::DestroyedCallback);
}

// Its callbacks are set in code: contact records do not travel through signals.
IMMUNE_REGISTER(game::CollisionCallbacks) {}
