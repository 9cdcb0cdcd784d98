/*
 * Caches, for each list index, the largest distance from the origin found up to there, so that a
 * query is a binary search instead of a walk. FirstBeyond checks the cache with Holds and calls
 * Rebuild when the list or a pickup's parent has changed.
 */
#include "game/race/pickup_reach.h"

#include <algorithm>
#include <limits>

namespace game {

bool PickupReach::Holds(const engine::ObjectList& list) const {
    if (&list != list_ || list.Version() != version_ || list.items.data() != items_ ||
        list.items.size() != size_)
        return false;
    for (const Watched& w : parents_) {
        // A destroyed parent can no longer report moves, so it voids the cache too.
        const engine::Object* parent = w.parent.Get();
        if (!parent || parent->ChildPoseChanges() != w.changes) return false;
    }
    return true;
}

void PickupReach::Rebuild(const engine::ObjectList& list) {
    list_ = &list;
    version_ = list.Version();
    items_ = list.items.data();
    size_ = list.items.size();
    reach_.assign(size_, 0.f);
    parents_.clear();
    float farthest = 0.f;
    for (size_t i = 0; i < size_; ++i) {
        engine::Object* pickup = list.items[i].Get();
        if (pickup) {
            engine::Object* parent = pickup->Parent();
            // A pickup at the root has no parent to tell of its moves: nothing from it on is
            // passed over.
            if (!parent) farthest = std::numeric_limits<float>::infinity();
            if (parent && std::none_of(parents_.begin(), parents_.end(),
                                       [&](const Watched& w) { return w.parent.Get() == parent; }))
                parents_.push_back({engine::Ref<engine::Object>(parent), 0});
            // Read now: a move from here on counts in its parent.
            pickup->AcknowledgeTransform();
            farthest = std::max(farthest, glm::length(pickup->transform.Position()));
        }
        // The running maximum keeps reach_ sorted even where the list is not, and an empty entry
        // repeats the value before it. Distances 3, 5, 4, 9 give 3, 5, 5, 9.
        reach_[i] = farthest;
    }
    for (Watched& w : parents_) w.changes = w.parent->ChildPoseChanges();
}

size_t PickupReach::FirstBeyond(const engine::ObjectList& list, float distance) {
    if (!Holds(list)) Rebuild(list);
    // The first value strictly above distance: with 3, 5, 5, 9 and distance 5 the result is 3. If
    // none is above, it is the list's size.
    return size_t(std::upper_bound(reach_.begin(), reach_.end(), distance) - reach_.begin());
}

}  // namespace game
