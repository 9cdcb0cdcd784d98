#pragma once
// Turns each step's contacts into enter, stay and exit transitions. Pairs are ordered by the
// creation indices of their colliders, so reports never depend on pointers or hashing.
//
// Only colliders that changed since the last step are tested again: a pair of unchanged colliders
// is as it was, so it stays without being looked at. Buffers are kept from step to step.

#include "engine/physics/contact.h"

#include <algorithm>
#include <vector>

namespace engine {

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    Contact contact;  // on exit, the contact as last seen
};

class ContactTracker {
  public:
    // `retested`: this step's contacts of every pair with a changed side (`changed(id)` for the
    // entries idA, idB), in any order; it is sorted here. Pairs of two unchanged sides keep
    // their contact. Fills `transitions` with the exits, then the enters, each group in pair
    // order; the stays are the contacts of Current() not `entered`.
    template <class Changed>
    void Update(std::vector<Contact>& retested, Changed&& changed,
                std::vector<ContactEvent>& transitions);
    // Ends every contact of a collider that is going away; appends their exits in pair order.
    void Forget(const Collider& collider, std::vector<ContactEvent>& exits);
    // Room for this many contacts at once, made while a level loads.
    void Reserve(size_t contacts);
    // The contacts of the last update, in pair order.
    const std::vector<Contact>& Current() const { return contacts_; }

    // Pair order: by the creation indices of a and b, then by kind.
    static bool Before(const Contact& x, const Contact& y);

  private:
    std::vector<Contact> contacts_;
    std::vector<Contact> next_;
    std::vector<ContactEvent> enters_;
};

template <class Changed>
void ContactTracker::Update(std::vector<Contact>& retested, Changed&& changed,
                            std::vector<ContactEvent>& transitions) {
    std::sort(retested.begin(), retested.end(), Before);
    transitions.clear();
    enters_.clear();
    next_.clear();
    // Twice the room this step could need: the counts swing around a level, and buffers that
    // keep up with the swings stop growing.
    const size_t most = contacts_.size() + retested.size();
    for (auto* buffer : {&transitions, &enters_})
        if (buffer->capacity() < most) buffer->reserve(2 * most);
    if (next_.capacity() < most) next_.reserve(2 * most);
    size_t i = 0;
    size_t j = 0;
    while (i < contacts_.size() || j < retested.size()) {
        if (j == retested.size() || (i < contacts_.size() && Before(contacts_[i], retested[j]))) {
            Contact& old = contacts_[i++];
            if (changed(old.idA) || changed(old.idB)) {
                transitions.push_back({ContactPhase::Exit, old});
            } else {
                old.entered = false;
                next_.push_back(old);
            }
        } else if (i == contacts_.size() || Before(retested[j], contacts_[i])) {
            Contact& fresh = retested[j++];
            fresh.entered = true;
            next_.push_back(fresh);
            enters_.push_back({ContactPhase::Enter, fresh});
        } else {
            Contact& same = retested[j++];
            same.entered = false;
            next_.push_back(same);
            ++i;
        }
    }
    contacts_.swap(next_);
    transitions.insert(transitions.end(), enters_.begin(), enters_.end());
}

}  // namespace engine
