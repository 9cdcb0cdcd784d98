#pragma once
// Delivers contact transitions to the hooks of both sides.

#include "engine/physics/contact_tracker.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ContactDispatcher {
  public:
    ContactDispatcher();

    // Side a first, then side b. Each side is the collider's object and, when the collider moves
    // with a body on another object, that object too; on each, every enabled component with the
    // hook of this kind and phase, in component order. A hook that fails is logged and ends only
    // that call. hooksA and hooksB hold at least the hook bits of the components of each side: a
    // side without this hook's bit is passed over without a look at its components.
    void Dispatch(ContactPhase phase, const Contact& contact, uint32_t hooksA = ~0u,
                  uint32_t hooksB = ~0u);

  private:
    void DeliverToSide(ContactPhase phase, const Contact& contact, bool selfIsA);

    // Receivers of the deliveries in progress, each taken before its hooks run.
    std::vector<Component*> receivers_;
};

// The hook bit of a contact kind and phase.
uint32_t HookOf(ContactKind kind, ContactPhase phase);

}  // namespace engine
