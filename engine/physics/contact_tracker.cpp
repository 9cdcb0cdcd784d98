#include "engine/physics/contact_tracker.h"

#include "engine/physics/collider.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

// A collider switched between trigger and solid leaves one kind of contact and enters the other.
auto KeyOf(const Contact& c) {
    return std::tuple(c.a->CreationIndex(), c.b->CreationIndex(), c.kind);
}

}  // namespace

bool ContactTracker::Before(const Contact& x, const Contact& y) {
    return KeyOf(x) < KeyOf(y);
}

void ContactTracker::Reserve(size_t contacts) {
    for (auto* buffer : {&contacts_, &next_})
        if (buffer->capacity() < contacts) buffer->reserve(contacts);
    if (enters_.capacity() < contacts) enters_.reserve(contacts);
}

void ContactTracker::Forget(const Collider& collider, std::vector<ContactEvent>& exits) {
    std::erase_if(contacts_, [&](const Contact& c) {
        if (c.a != &collider && c.b != &collider) return false;
        exits.push_back({ContactPhase::Exit, c});
        return true;
    });
}

}  // namespace engine
