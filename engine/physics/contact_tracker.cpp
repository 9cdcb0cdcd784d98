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

bool Before(const Contact& x, const Contact& y) {
    return KeyOf(x) < KeyOf(y);
}

}  // namespace

std::vector<ContactEvent> ContactTracker::Update(std::vector<Contact> current) {
    std::sort(current.begin(), current.end(), Before);
    std::vector<ContactEvent> exits;
    std::vector<ContactEvent> enters;
    std::vector<ContactEvent> stays;
    size_t i = 0;
    size_t j = 0;
    while (i < contacts_.size() || j < current.size()) {
        if (j == current.size() || (i < contacts_.size() && Before(contacts_[i], current[j]))) {
            exits.push_back({ContactPhase::Exit, contacts_[i++]});
        } else if (i == contacts_.size() || Before(current[j], contacts_[i])) {
            enters.push_back({ContactPhase::Enter, current[j++]});
        } else {
            stays.push_back({ContactPhase::Stay, current[j++]});
            ++i;
        }
    }
    contacts_ = std::move(current);
    exits.insert(exits.end(), enters.begin(), enters.end());
    exits.insert(exits.end(), stays.begin(), stays.end());
    return exits;
}

std::vector<ContactEvent> ContactTracker::Forget(const Collider& collider) {
    std::vector<ContactEvent> exits;
    std::erase_if(contacts_, [&](const Contact& c) {
        if (c.a != &collider && c.b != &collider) return false;
        exits.push_back({ContactPhase::Exit, c});
        return true;
    });
    return exits;
}

}  // namespace engine
