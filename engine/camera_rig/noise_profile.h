#pragma once
// A hand-held motion as data: layers of smooth noise per axis, for position (camera-local units)
// and rotation (degrees about the camera's own axes). The same profile, seed and time always
// give the same offset.
//   {"type": "NoiseProfile", "name": "handheld", "fields": {
//     "position": [{"amplitude": [0.05, 0.05, 0], "frequency": [0.8, 1.1, 1]}],
//     "rotation": [{"amplitude": [0.6, 0.4, 0.2], "frequency": [0.5, 0.7, 0.3]}]}}

#include "engine/core/asset.h"
#include "engine/core/math.h"

#include <cstdint>
#include <vector>

namespace engine {

// One layer: per axis, the largest offset and the cycles per second of noise time.
struct NoiseLayer {
    vec3 amplitude{0.f};
    vec3 frequency{1.f};
};

class NoiseProfile : public Asset {
  public:
    std::vector<NoiseLayer> position;
    std::vector<NoiseLayer> rotation;

    vec3 PositionAt(float time, uint32_t seed) const;
    vec3 RotationAt(float time, uint32_t seed) const;
};

}  // namespace engine
