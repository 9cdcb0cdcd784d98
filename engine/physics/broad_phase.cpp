/*
 * Stores boxes by id beside a dense list of the ids present, and passes changes on to the derived
 * class's hooks. The two are tied by slotOf_: for an id that is present, ids_[slotOf_[id]] is that
 * id.
 */
#include "engine/physics/broad_phase.h"

#include <stdexcept>
#include <string>

namespace engine {

void BroadPhase::Insert(int id, const Aabb& box) {
    if (id < 0)
        throw std::invalid_argument("broad phase id " + std::to_string(id) + " is negative");
    if (size_t(id) >= slotOf_.size()) {
        slotOf_.resize(size_t(id) + 1, -1);
        boxes_.resize(size_t(id) + 1);
    }
    if (Contains(id))
        throw std::logic_error("broad phase id " + std::to_string(id) + " is already present");
    slotOf_[size_t(id)] = int(ids_.size());
    ids_.push_back(id);
    boxes_[size_t(id)] = box;
    OnInserted(id);
}

bool BroadPhase::Contains(int id) const {
    return id >= 0 && size_t(id) < slotOf_.size() && slotOf_[size_t(id)] >= 0;
}

void BroadPhase::Move(int id, const Aabb& box) {
    if (!Contains(id))
        throw std::logic_error("broad phase id " + std::to_string(id) + " is not present");
    boxes_[size_t(id)] = box;
    OnMoved(id);
}

void BroadPhase::Remove(int id) {
    if (!Contains(id)) return;
    int slot = slotOf_[size_t(id)];
    OnRemoving(id);
    // The last id fills the gap: removing 4 from {4, 7, 9} leaves {9, 7}, and 9 gets slot 0.
    ids_[size_t(slot)] = ids_.back();
    slotOf_[size_t(ids_.back())] = slot;
    ids_.pop_back();
    // Must come last: when id was itself the last entry, the swap has just written its slot again.
    slotOf_[size_t(id)] = -1;
}

}  // namespace engine
