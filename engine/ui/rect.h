#pragma once
// An axis-aligned rectangle: lower-left corner and size. An empty or negative size contains no
// point; the lower and left edges belong to it, the upper and right ones to its neighbours.

#include "engine/core/math.h"

namespace engine {

struct Rect {
    vec2 min{0.f};
    vec2 size{0.f};

    vec2 Max() const { return min + size; }
    vec2 Center() const { return min + size * 0.5f; }
    bool Contains(vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
