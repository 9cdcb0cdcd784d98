#include "engine/physics/grid_broad_phase.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Cell coordinates are packed into 21 bits each; far-away boxes share the outermost cells.
constexpr int kCoordLimit = (1 << 20) - 1;
constexpr int64_t kMaxCellsPerBox = 64;

uint64_t KeyOf(glm::ivec3 c) {
    auto bits = [](int v) { return uint64_t(v + kCoordLimit + 1) & 0x1FFFFF; };
    return bits(c.x) << 42 | bits(c.y) << 21 | bits(c.z);
}

int CellCoord(float v, float inverseCellSize) {
    float c = std::floor(v * inverseCellSize);
    if (c > float(kCoordLimit)) return kCoordLimit;
    return c >= float(-kCoordLimit) ? int(c) : -kCoordLimit;  // NaN lands low too
}

}  // namespace

int64_t GridBroadPhase::CellRange::Count() const {
    glm::i64vec3 n = glm::i64vec3(hi) - glm::i64vec3(lo) + int64_t(1);
    return n.x * n.y * n.z;
}

GridBroadPhase::GridBroadPhase(float cellSize) {
    if (!(cellSize > 0.f) || !std::isfinite(cellSize))
        throw std::invalid_argument("grid cell size must be a positive number");
    inverseCellSize_ = 1.f / cellSize;
}

GridBroadPhase::CellRange GridBroadPhase::RangeOf(const Aabb& box) const {
    auto cell = [&](vec3 p) {
        return glm::ivec3(CellCoord(p.x, inverseCellSize_), CellCoord(p.y, inverseCellSize_),
                          CellCoord(p.z, inverseCellSize_));
    };
    return {cell(box.min), cell(box.max)};
}

bool GridBroadPhase::IsLarge(const CellRange& range) const {
    return range.Count() > kMaxCellsPerBox;
}

template <class F>
void GridBroadPhase::ForEachCell(const CellRange& range, F&& f) {
    for (int x = range.lo.x; x <= range.hi.x; ++x)
        for (int y = range.lo.y; y <= range.hi.y; ++y)
            for (int z = range.lo.z; z <= range.hi.z; ++z) f(KeyOf({x, y, z}));
}

void GridBroadPhase::File(int id, const CellRange& range) {
    if (IsLarge(range)) {
        large_.push_back(id);
        return;
    }
    ForEachCell(range, [&](uint64_t key) {
        auto [it, added] = cellIndex_.try_emplace(key, cells_.size());
        if (added) cells_.push_back({key, {}});
        cells_[it->second].ids.push_back(id);
    });
}

void GridBroadPhase::Unfile(int id, const CellRange& range) {
    if (IsLarge(range)) {
        std::erase(large_, id);
        return;
    }
    ForEachCell(range, [&](uint64_t key) {
        auto it = cellIndex_.find(key);
        if (it == cellIndex_.end()) return;
        size_t index = it->second;
        auto& ids = cells_[index].ids;
        auto pos = std::find(ids.begin(), ids.end(), id);
        if (pos != ids.end()) {
            *pos = ids.back();
            ids.pop_back();
        }
        if (!ids.empty()) return;
        // Empty cells go, so that moving boxes leave no trail to walk.
        cellIndex_.erase(it);
        if (index + 1 != cells_.size()) {
            cells_[index] = std::move(cells_.back());
            cellIndex_[cells_[index].key] = index;
        }
        cells_.pop_back();
    });
}

void GridBroadPhase::OnInserted(int id) {
    if (size_t(id) >= ranges_.size()) ranges_.resize(size_t(id) + 1);
    ranges_[size_t(id)] = RangeOf(BoxOf(id));
    File(id, ranges_[size_t(id)]);
}

void GridBroadPhase::OnMoved(int id) {
    CellRange range = RangeOf(BoxOf(id));
    CellRange& old = ranges_[size_t(id)];
    if (range == old) return;
    Unfile(id, old);
    old = range;
    File(id, range);
}

void GridBroadPhase::OnRemoving(int id) {
    Unfile(id, ranges_[size_t(id)]);
}

void GridBroadPhase::FindPairs(std::vector<std::pair<int, int>>& out) const {
    for (const Cell& cell : cells_) {
        const auto& ids = cell.ids;
        for (size_t i = 0; i < ids.size(); ++i)
            for (size_t j = i + 1; j < ids.size(); ++j) {
                int a = ids[i];
                int b = ids[j];
                if (!BoxOf(a).Overlaps(BoxOf(b))) continue;
                // A pair sharing several cells is reported by the first of them only.
                glm::ivec3 first = glm::max(ranges_[size_t(a)].lo, ranges_[size_t(b)].lo);
                if (KeyOf(first) != cell.key) continue;
                out.emplace_back(std::min(a, b), std::max(a, b));
            }
    }
    for (int big : large_)
        for (int other : Ids()) {
            if (other == big) continue;
            // Two large boxes meet once, from the one with the smaller id.
            bool otherLarge = IsLarge(ranges_[size_t(other)]);
            if (otherLarge && other < big) continue;
            if (BoxOf(big).Overlaps(BoxOf(other)))
                out.emplace_back(std::min(big, other), std::max(big, other));
        }
}

void GridBroadPhase::Query(const Aabb& box, std::vector<int>& out) const {
    CellRange range = RangeOf(box);
    size_t start = out.size();
    if (IsLarge(range)) {
        for (int id : Ids())
            if (BoxOf(id).Overlaps(box)) out.push_back(id);
        return;
    }
    ForEachCell(range, [&](uint64_t key) {
        auto it = cellIndex_.find(key);
        if (it == cellIndex_.end()) return;
        for (int id : cells_[it->second].ids)
            if (BoxOf(id).Overlaps(box)) out.push_back(id);
    });
    for (int id : large_)
        if (BoxOf(id).Overlaps(box)) out.push_back(id);
    std::sort(out.begin() + long(start), out.end());
    out.erase(std::unique(out.begin() + long(start), out.end()), out.end());
}

}  // namespace engine
