/*
 * Files each box under the grid cells it touches and answers overlap queries from those cells.
 * RangeOf turns a box into a range of cells, and ranges_ remembers the range each id was filed
 * under, since Unfile must walk the same cells as File did. The index leads from a packed cell key
 * to a place in cells_; a cell is in the index while its list holds ids and waits in freeCells_
 * otherwise. Boxes over the cell limit go to large_ instead.
 */
#include "engine/physics/grid_broad_phase.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Cell coordinates are packed into 21 bits each; far-away boxes share the outermost cells.
constexpr int kCoordLimit = (1 << 20) - 1;
constexpr int64_t kMaxCellsPerBox = 64;
constexpr size_t kFirstSlots = 64;
constexpr size_t kCellRoom = 8;
constexpr size_t kFirstCells = 16;

// The offset of 2^20 moves coordinates from -1048575..1048575 to 1..2097151, which just fits 21
// unsigned bits, so distinct clamped cells never share a key.
uint64_t KeyOf(glm::ivec3 c) {
    auto bits = [](int v) { return uint64_t(v + kCoordLimit + 1) & 0x1FFFFF; };
    return bits(c.x) << 42 | bits(c.y) << 21 | bits(c.z);
}

int CellCoord(float v, float inverseCellSize) {
    // Floor, not truncation: with cells of 4, -0.5 belongs to cell -1, and truncating would merge
    // it into cell 0. The limits are tested while still a float, since converting an out-of-range
    // float to int is undefined.
    float c = std::floor(v * inverseCellSize);
    if (c > float(kCoordLimit)) return kCoordLimit;
    return c >= float(-kCoordLimit) ? int(c) : -kCoordLimit;  // NaN lands low too
}

}  // namespace

size_t GridBroadPhase::CellIndex::Home(uint64_t key) const {
    // The finaliser of splitmix64: neighbouring cells land far apart.
    key ^= key >> 30;
    key *= 0xbf58476d1ce4e5b9ull;
    key ^= key >> 27;
    key *= 0x94d049bb133111ebull;
    key ^= key >> 31;
    // The mask stands in for a modulo and needs a power-of-two size, which Grow keeps by starting
    // at 64 and doubling. The table must not be empty here.
    return size_t(key) & (slots_.size() - 1);
}

int GridBroadPhase::CellIndex::Find(uint64_t key) const {
    if (slots_.empty()) return -1;
    // The probe ends because Insert keeps the table at most half full, so an empty slot is always
    // reached.
    for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (slot.cell < 0) return -1;
        if (slot.key == key) return slot.cell;
    }
}

void GridBroadPhase::CellIndex::Insert(uint64_t key, int cell) {
    // Of 64 slots, 32 may be filled; the 33rd key doubles the table first. Duplicates are not
    // looked for, so callers must have found the key absent.
    if (2 * (used_ + 1) > slots_.size()) Grow();
    size_t i = Home(key);
    while (slots_[i].cell >= 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {key, cell};
    ++used_;
}

void GridBroadPhase::CellIndex::Erase(uint64_t key) {
    if (slots_.empty()) return;
    const size_t mask = slots_.size() - 1;
    size_t hole = Home(key);
    while (slots_[hole].cell >= 0 && slots_[hole].key != key) hole = (hole + 1) & mask;
    if (slots_[hole].cell < 0) return;
    // Pull later members of the run back over the hole when their home allows it.
    for (size_t next = (hole + 1) & mask; slots_[next].cell >= 0; next = (next + 1) & mask) {
        const size_t home = Home(slots_[next].key);
        // An entry may move back only if its home is not between the hole and itself, or Find
        // would start past it. With the hole at 5 and the entry at 7, homes 4 and 5 move but 6
        // stays. The second case handles runs that wrap past the end.
        const bool reachable =
            hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
        if (reachable) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = Slot{};
    --used_;
}

void GridBroadPhase::CellIndex::Reserve(size_t keys) {
    while (2 * keys > slots_.size()) Grow();
}

void GridBroadPhase::CellIndex::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max(kFirstSlots, old.size() * 2), Slot{});
    // Homes depend on the table size, so every key is inserted afresh and counted again. The
    // doubled table has room for them all, so Insert does not call back into Grow.
    used_ = 0;
    for (const Slot& slot : old)
        if (slot.cell >= 0) Insert(slot.key, slot.cell);
}

int64_t GridBroadPhase::CellRange::Count() const {
    // Both ends are inclusive, hence the 1. The sum and product need 64 bits: each axis can span
    // 2097151 cells.
    glm::i64vec3 n = glm::i64vec3(hi) - glm::i64vec3(lo) + int64_t(1);
    return n.x * n.y * n.z;
}

GridBroadPhase::GridBroadPhase(float cellSize) {
    // Written as a negation so that NaN is refused too.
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
    // A box of 4 by 4 by 4 cells is still filed; 5 by 4 by 4 makes 80 and is large.
    return range.Count() > kMaxCellsPerBox;
}

template <class F>
void GridBroadPhase::ForEachCell(const CellRange& range, F&& f) {
    for (int x = range.lo.x; x <= range.hi.x; ++x)
        for (int y = range.lo.y; y <= range.hi.y; ++y)
            for (int z = range.lo.z; z <= range.hi.z; ++z) f(KeyOf({x, y, z}));
}

void GridBroadPhase::AddCells() {
    // As many again as there are, each with room for a crowd: a box moving about keeps finding
    // a cell ready, and a new high of cells in use costs one round of allocations, not one each.
    const size_t add = std::max(kFirstCells, cells_.size());
    cells_.reserve(cells_.size() + add);
    // Room for every cell to be free at once, so Unfile can hand cells back without allocating.
    freeCells_.reserve(cells_.size() + add);
    for (size_t i = 0; i < add; ++i) {
        freeCells_.push_back(int(cells_.size()));
        cells_.emplace_back();
        cells_.back().ids.reserve(kCellRoom);
    }
}

void GridBroadPhase::KeepRoom(const std::vector<int>& movers) {
    // As many again as are in use (for boxes moved by hand), and for each box moving with a body:
    // spanning e cells along an axis, it touches at most floor(e) + 2 of them as it moves.
    size_t wanted = cells_.size() - freeCells_.size();
    for (int id : movers) {
        const glm::vec3 span = (BoxOf(id).max - BoxOf(id).min) * inverseCellSize_;
        // A box 6 wide over cells of 4 spans 1.5, giving 1 + 2 = 3 cells on that axis.
        const glm::vec3 most = glm::floor(glm::max(span, glm::vec3(0.f))) + 2.f;
        wanted += size_t(std::min(double(kMaxCellsPerBox), double(most.x * most.y * most.z)));
    }
    while (freeCells_.size() < wanted) AddCells();
    index_.Reserve(cells_.size());
    const size_t crowd = std::min(movers.size(), kCellRoom);
    for (Cell& cell : cells_)
        if (cell.ids.capacity() < cell.ids.size() + crowd)
            cell.ids.reserve(cell.ids.size() + crowd);
}

void GridBroadPhase::File(int id, const CellRange& range) {
    if (IsLarge(range)) {
        large_.push_back(id);
        return;
    }
    ForEachCell(range, [&](uint64_t key) {
        int cell = index_.Find(key);
        if (cell < 0) {
            if (freeCells_.empty()) AddCells();
            // Cells go free only once empty, so the list taken here holds no old ids. It is
            // addressed by index because AddCells can move cells_.
            cell = freeCells_.back();
            freeCells_.pop_back();
            cells_[size_t(cell)].key = key;
            index_.Insert(key, cell);
        }
        cells_[size_t(cell)].ids.push_back(id);
    });
}

void GridBroadPhase::Unfile(int id, const CellRange& range) {
    if (IsLarge(range)) {
        std::erase(large_, id);
        return;
    }
    ForEachCell(range, [&](uint64_t key) {
        const int cell = index_.Find(key);
        if (cell < 0) return;
        auto& ids = cells_[size_t(cell)].ids;
        auto pos = std::find(ids.begin(), ids.end(), id);
        if (pos != ids.end()) {
            *pos = ids.back();
            // Filling the gap with the last id changes the order, which is harmless because Query
            // sorts its results.
            ids.pop_back();
        }
        if (!ids.empty()) return;
        index_.Erase(key);
        freeCells_.push_back(cell);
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
    // Cells hold only ids and Query reads the current box through BoxOf, so a move within the same
    // cells needs no refiling.
    if (range == old) return;
    // Must run before old is overwritten: the stored box is already the new one, so only this
    // range tells where the id is filed.
    Unfile(id, old);
    old = range;
    File(id, range);
}

void GridBroadPhase::OnRemoving(int id) {
    Unfile(id, ranges_[size_t(id)]);
}

void GridBroadPhase::Query(const Aabb& box, std::vector<int>& out) const {
    CellRange range = RangeOf(box);
    size_t start = out.size();
    if (IsLarge(range)) {
        // Walking this many cells could cost more than testing every box; Ids() includes the large
        // ones as well.
        for (int id : Ids())
            if (BoxOf(id).Overlaps(box)) out.push_back(id);
    } else {
        ForEachCell(range, [&](uint64_t key) {
            const int cell = index_.Find(key);
            if (cell < 0) return;
            for (int id : cells_[size_t(cell)].ids)
                if (BoxOf(id).Overlaps(box)) out.push_back(id);
        });
        for (int id : large_)
            if (BoxOf(id).Overlaps(box)) out.push_back(id);
    }
    // A box sharing several cells with the query is appended once for each, so 7, 3, 7 becomes 3,
    // 7. Sorting from start leaves what the caller already had in out untouched.
    std::sort(out.begin() + long(start), out.end());
    out.erase(std::unique(out.begin() + long(start), out.end()), out.end());
}

}  // namespace engine
