#pragma once
// Colours the authoring tools draw track segments with (r, g, b, a).

#include "engine/core/math.h"

namespace game {

class TBColors {
  public:
    TBColors() = delete;

    static constexpr engine::vec4 ActiveSegment{0.f, 0.75f, 0.f, 1.f};
    static constexpr engine::vec4 ActiveSegmentSelected{0.f, 1.f, 0.f, 1.f};
    static constexpr engine::vec4 InactiveSegment{0.5f, 0.f, 0.f, 1.f};
    static constexpr engine::vec4 InactiveSegmentSelected{1.f, 0.f, 0.f, 1.f};

    static engine::vec4 GetSegmentColor(bool active, bool selected);
};

}  // namespace game
