#include "engine/physics/brute_force_broad_phase.h"

#include <algorithm>

namespace engine {

void BruteForceBroadPhase::FindPairs(std::vector<std::pair<int, int>>& out) const {
    const auto& ids = Ids();
    for (size_t i = 0; i < ids.size(); ++i)
        for (size_t j = i + 1; j < ids.size(); ++j)
            if (BoxOf(ids[i]).Overlaps(BoxOf(ids[j])))
                out.emplace_back(std::min(ids[i], ids[j]), std::max(ids[i], ids[j]));
}

void BruteForceBroadPhase::Query(const Aabb& box, std::vector<int>& out) const {
    for (int id : Ids())
        if (BoxOf(id).Overlaps(box)) out.push_back(id);
}

}  // namespace engine
