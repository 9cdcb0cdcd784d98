#pragma once
// A uniform hash grid of cubic cells. A box is filed in every cell it touches, so a query tests
// only the boxes that share a cell with it, and a box that keeps to its cells costs nothing to
// move. Boxes spanning too many cells (the road, a finish volume) are kept aside and tested
// against every query. Cells that empty out are kept for reuse: a box moving about allocates
// nothing once the grid has seen as many cells at once.

#include "engine/physics/broad_phase.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class GridBroadPhase : public BroadPhase {
  public:
    // Pick a cell a little larger than the typical collider.
    explicit GridBroadPhase(float cellSize = 4.f);

    void Query(const Aabb& box, std::vector<int>& out) const override;
    // Free cells for every mover to stand in cells of its own wherever it goes, and room in every
    // cell in use for a few of them.
    void KeepRoom(const std::vector<int>& movers) override;

  protected:
    void OnInserted(int id) override;
    void OnMoved(int id) override;
    void OnRemoving(int id) override;

  private:
    struct CellRange {
        glm::ivec3 lo{0};
        glm::ivec3 hi{-1};
        bool operator==(const CellRange&) const = default;
        int64_t Count() const;
    };
    struct Cell {
        uint64_t key = 0;
        std::vector<int> ids;
    };
    // Open addressing from a cell's key to its index in cells_; removal shifts the run back,
    // so no tombstones pile up.
    class CellIndex {
      public:
        int Find(uint64_t key) const;
        void Insert(uint64_t key, int cell);
        void Erase(uint64_t key);
        // Room for this many keys without growing.
        void Reserve(size_t keys);

      private:
        struct Slot {
            uint64_t key = 0;
            int cell = -1;  // -1: empty
        };
        size_t Home(uint64_t key) const;
        void Grow();

        std::vector<Slot> slots_;
        size_t used_ = 0;
    };

    CellRange RangeOf(const Aabb& box) const;
    bool IsLarge(const CellRange& range) const;
    void AddCells();
    void File(int id, const CellRange& range);
    void Unfile(int id, const CellRange& range);
    template <class F>
    static void ForEachCell(const CellRange& range, F&& f);

    float inverseCellSize_;
    std::vector<CellRange> ranges_;  // by id
    std::vector<int> large_;
    std::vector<Cell> cells_;
    std::vector<int> freeCells_;  // cells in no use, their lists kept
    CellIndex index_;
};

}  // namespace engine
