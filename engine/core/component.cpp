/*
 * Forwards a component's requests to its object and world, and tells the world when a change of
 * enabling or holds affects what it runs. Outside a world, those changes are only recorded in the
 * flags.
 */
#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform;
}

World& Component::world() const {
    return object_->world();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the world twice.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ && object_->world_) object_->world().OnEnabledChanged(*this);
}

void Component::HoldUpdates(UpdateHold reason, bool hold) {
    const bool wasHeld = holds_ != 0;
    // Reasons are independent bits: held as idle and offscreen (3), releasing idle leaves 2, and
    // the component stays held.
    holds_ = hold ? uint8_t(holds_ | reason) : uint8_t(holds_ & ~reason);
    // Only the release of the last hold lists the component again.
    if (wasHeld && holds_ == 0 && object_ && object_->world_) object_->world().ListForHooks(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && object_ && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    World& w = world();
    // Passes the world's current time as the routine's start.
    return w.Routines().Start(*this, std::move(routine), w.time);
}

void Component::StopRoutine(RoutineHandle handle) {
    world().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    world().Routines().StopAll(*this);
}

}  // namespace engine
