#pragma once
// Tests every box: the reference the grid is checked against, and enough for a handful of
// colliders.

#include "engine/physics/broad_phase.h"

namespace engine {

class BruteForceBroadPhase : public BroadPhase {
  public:
    void Query(const Aabb& box, std::vector<int>& out) const override;

  protected:
    void OnInserted(int) override {}
    void OnMoved(int) override {}
    void OnRemoving(int) override {}
};

}  // namespace engine
