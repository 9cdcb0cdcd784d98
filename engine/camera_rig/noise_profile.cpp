/*
 * Sums a profile's noise layers into one offset per axis. Position and rotation share the same sum
 * and differ in the layers they read and the seed they pass. Nothing is kept between calls, so
 * times may be asked for in any order.
 */
#include "engine/camera_rig/noise_profile.h"

#include "engine/camera_rig/gradient_noise.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(engine::NoiseLayer) {
    type.Field("amplitude", &engine::NoiseLayer::amplitude)
        .Field("frequency", &engine::NoiseLayer::frequency);
}

IMMUNE_REGISTER(engine::NoiseProfile) {
    type.Field("position", &engine::NoiseProfile::position)
        .Field("rotation", &engine::NoiseProfile::rotation);
}

namespace engine {

namespace {

// Every axis of every layer draws from its own stream of the seed.
vec3 Sum(const std::vector<NoiseLayer>& layers, float time, uint32_t seed) {
    vec3 out{0.f};
    for (size_t i = 0; i < layers.size(); ++i)
        for (int axis = 0; axis < 3; ++axis) {
            // Streams are numbered layer * 3 + axis: the y axis of layer 1 is stream 4. Inserting
            // a layer therefore changes the noise of those after it.
            const uint32_t stream = seed + uint32_t(i * 3 + size_t(axis)) * 0x632be5abu;
            out[axis] +=
                layers[i].amplitude[axis] * GradientNoise(time * layers[i].frequency[axis], stream);
        }
    return out;
}

}  // namespace

vec3 NoiseProfile::PositionAt(float time, uint32_t seed) const {
    return Sum(position, time, seed);
}

vec3 NoiseProfile::RotationAt(float time, uint32_t seed) const {
    // The changed seed keeps a rotation layer off the streams of the position layer with the same
    // index.
    return Sum(rotation, time, seed ^ 0x5bd1e995u);
}

}  // namespace engine
