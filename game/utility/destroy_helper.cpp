/*
 * Destroys a chosen object now or later; both ways end in Destroy, which asks Target for the
 * object.
 */
#include "game/utility/destroy_helper.h"

#include "engine/core/world.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(game::DestroyHelper) {
    type.Field("target", &game::DestroyHelper::target)
        .Handler("Destroy", &game::DestroyHelper::Destroy)
        .Handler("DestroyDelayed", &game::DestroyHelper::DestroyDelayed);
}

namespace game {

engine::Object& DestroyHelper::Target() {
    // The fallback is stored, so target names the own object from then on.
    if (!target) target = &object();
    return *target;
}

void DestroyHelper::Destroy() {
    world().Destroy(Target());
}

void DestroyHelper::DestroyDelayed(float delay) {
    StartRoutine(DestroyAfter(delay));
}

engine::Routine DestroyHelper::DestroyAfter(float delay) {
    co_await engine::WaitSeconds{delay};
    // The target is looked up after the wait, so one assigned during the delay is the one
    // destroyed.
    Destroy();
}

}  // namespace game
