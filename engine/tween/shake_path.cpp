/*
 * Draws all the swing points once, when the path is made, and later only interpolates between
 * them, so reading an offset uses no random numbers and the same t gives the same offset.
 */
#include "engine/tween/shake_path.h"

#include "engine/core/random.h"

#include <algorithm>

namespace engine {

namespace {

vec3 RandomDirection(Random& random) {
    vec3 d =
        Normalize(vec3(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)));
    return d == vec3(0.f) ? kUp : d;
}

}  // namespace

ShakePath::ShakePath(Random& random, vec3 strength, int vibrato, float randomness, bool fadeOut) {
    const int swings = std::max(1, vibrato);
    randomness = std::clamp(randomness, 0.f, 180.f);
    points_.reserve(size_t(swings) + 2);
    points_.push_back(vec3(0.f));
    vec3 direction = RandomDirection(random);
    for (int i = 0; i < swings; ++i) {
        if (i > 0) {
            const float turn = random.Range(-randomness, randomness);
            direction = AngleAxis(turn, RandomDirection(random)) * -direction;
        }
        // With 4 swings the fades are 1, 0.75, 0.5 and 0.25; the last one stays above zero, as
        // rest is a point of its own.
        const float fade = fadeOut ? float(swings - i) / float(swings) : 1.f;
        points_.push_back(direction * strength * fade);
    }
    points_.push_back(vec3(0.f));
}

vec3 ShakePath::OffsetAt(float t) const {
    const int segments = int(points_.size()) - 1;
    const float x = std::clamp(t, 0.f, 1.f) * float(segments);
    // At t = 1, x equals segments; the cap keeps i + 1 on the last point.
    const int i = std::min(int(x), segments - 1);
    return glm::mix(points_[size_t(i)], points_[size_t(i) + 1], x - float(i));
}

}  // namespace engine
