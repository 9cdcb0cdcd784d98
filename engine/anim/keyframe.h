#pragma once
// One key of an animation channel, and linear sampling of a list of keys in time order.

#include "engine/data/type_registry.h"

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
struct Keyframe {
    float time = 0.f;  // seconds from the start of the clip
    T value{};
};

// Before the first key and after the last one the channel holds that key's value; two keys at
// one time make a step.
template <class T, class Interpolate>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float time, Interpolate interpolate) {
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<T>& key) { return t < key.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    auto previous = next - 1;
    return interpolate(previous->value, next->value,
                       (time - previous->time) / (next->time - previous->time));
}

// Keys read as {"time": 0.5, "value": ...}, both required; key lists must be in time order.
// Defined in keyframe_codec.h.
template <class T>
struct Codec<Keyframe<T>>;
template <class T>
struct Codec<std::vector<Keyframe<T>>>;

}  // namespace engine
