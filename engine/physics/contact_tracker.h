#pragma once
// Turns each step's overlapping pairs into enter, stay and exit transitions. Pairs are ordered by
// the creation indices of their colliders, so reports never depend on pointers or hashing.

#include "engine/physics/contact.h"

#include <vector>

namespace engine {

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    Contact contact;  // on exit, the contact as last seen
};

class ContactTracker {
  public:
    // This step's contacts, in any order. Returns the exits, then the enters, then the stays,
    // each group ordered by pair.
    std::vector<ContactEvent> Update(std::vector<Contact> current);
    // Ends every contact of a collider that is going away; returns their exits in pair order.
    std::vector<ContactEvent> Forget(const Collider& collider);
    // The contacts of the last update, in pair order.
    const std::vector<Contact>& Current() const { return contacts_; }

  private:
    std::vector<Contact> contacts_;
};

}  // namespace engine
