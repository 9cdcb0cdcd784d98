#pragma once
// Finds the boxes that may touch a box, so that exact tests run only on those. Boxes are known by
// small non-negative ids chosen by the caller.

#include "engine/physics/aabb.h"

#include <vector>

namespace engine {

class BroadPhase {
  public:
    virtual ~BroadPhase() = default;

    void Insert(int id, const Aabb& box);
    void Move(int id, const Aabb& box);
    void Remove(int id);
    bool Contains(int id) const;

    // Appends the ids of the boxes overlapping box, once each, in increasing order.
    virtual void Query(const Aabb& box, std::vector<int>& out) const = 0;
    // Makes room, while a level loads, for the boxes that will move about in its race (movers:
    // their ids).
    virtual void KeepRoom(const std::vector<int>& movers) { (void)movers; }

  protected:
    // Called with the new box already stored.
    virtual void OnInserted(int id) = 0;
    virtual void OnMoved(int id) = 0;
    // Called while the box is still stored.
    virtual void OnRemoving(int id) = 0;

    const Aabb& BoxOf(int id) const { return boxes_[size_t(id)]; }
    // The ids present, in no particular order.
    const std::vector<int>& Ids() const { return ids_; }

  private:
    std::vector<Aabb> boxes_;
    std::vector<int> slotOf_;  // id -> index in ids_, -1 when absent
    std::vector<int> ids_;
};

}  // namespace engine
