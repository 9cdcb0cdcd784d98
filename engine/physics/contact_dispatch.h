#pragma once
// Delivers a contact transition to the hooks of both sides.

#include "engine/physics/contact_tracker.h"

namespace engine {

// Side a first, then side b. Each side is the collider's object and, when the collider moves with
// a body on another object, that object too; on each, every enabled component with the matching
// hook in component order. A hook that fails is logged and ends only that call.
void DispatchContactEvent(const ContactEvent& event);

}  // namespace engine
