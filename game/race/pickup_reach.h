#pragma once
// What a rival's choice knows of the pickup list without looking at every entry: for each index,
// the farthest any entry up to it stands from the world origin. A pickup no farther from the
// origin than the pivot reaches along its forward axis lies behind the pivot, so the choice can
// start past every entry that cannot be ahead, and pick exactly what walking the whole list
// would. It is worked out again when the list changes or one of its pickups moves (their
// parents' ChildPoseChanges tell).

#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/vars/list_asset.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class PickupReach {
  public:
    // The first index of list from which an entry may stand farther than `distance` from the
    // origin; entries before it stand no farther.
    size_t FirstBeyond(const engine::ObjectList& list, float distance);

  private:
    struct Watched {
        engine::Ref<engine::Object> parent;
        uint64_t changes = 0;
    };

    bool Holds(const engine::ObjectList& list) const;
    void Rebuild(const engine::ObjectList& list);

    std::vector<float> reach_;
    const engine::ObjectList* list_ = nullptr;
    uint64_t version_ = 0;
    const void* items_ = nullptr;
    size_t size_ = 0;
    std::vector<Watched> parents_;
};

}  // namespace game
