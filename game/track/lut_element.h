#pragma once

namespace game {

// One row of a track's arc-length table: a track time and the distance travelled up to it.
struct LUTElement {
    float Time = 0.f;
    float Distance = 0.f;

    constexpr LUTElement() = default;
    constexpr LUTElement(float time, float distance) : Time(time), Distance(distance) {}

    friend constexpr bool operator==(const LUTElement&, const LUTElement&) = default;
};

}  // namespace game
