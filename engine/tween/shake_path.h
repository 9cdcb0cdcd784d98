#pragma once
// The offsets of a position shake: from rest out to `vibrato` points and back to rest. Each point
// swings roughly opposite to the one before, turned by up to `randomness` degrees, at `strength`
// per axis, shrinking toward the end when fadeOut is set. Directions come from the given stream
// (the world's), so a seeded run shakes the same way every time.

#include "engine/core/math.h"

#include <vector>

namespace engine {

class Random;

class ShakePath {
  public:
    // vibrato is at least 1; randomness is clamped to 0..180 degrees.
    ShakePath(Random& random, vec3 strength, int vibrato, float randomness, bool fadeOut);

    // Offset at progress t (clamped to 0..1); zero at both ends.
    vec3 OffsetAt(float t) const;

  private:
    std::vector<vec3> points_;  // rest, the swing points, rest
};

}  // namespace engine
