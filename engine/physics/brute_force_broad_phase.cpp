/*
 * Tests the query box against all stored boxes, then sorts just the ids it appended, leaving
 * earlier contents of out alone.
 */
#include "engine/physics/brute_force_broad_phase.h"

#include <algorithm>

namespace engine {

void BruteForceBroadPhase::Query(const Aabb& box, std::vector<int>& out) const {
    const size_t start = out.size();
    for (int id : Ids())
        if (BoxOf(id).Overlaps(box)) out.push_back(id);
    std::sort(out.begin() + long(start), out.end());
}

}  // namespace engine
