/*
 * Finds where a unit-length ray first enters a sphere, capsule or box, and the surface normal
 * there. RaycastShape picks the Cast overload for the shape held by the variant, then drops hits
 * beyond the range. The capsule is solved as two end spheres plus a cylinder side, the box as
 * three slabs in its own axes. Each Cast first rejects an origin inside or on the shape, so the
 * distances found are entries, not exits.
 */
#include "engine/physics/shape_raycast.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-6f;

// Entry into a sphere from outside it.
std::optional<ShapeHit> RaySphere(vec3 center, float radius, vec3 origin, vec3 direction) {
    // Solves t*t + 2*b*t + c = 0 for the nearer root. From (-3,0,0) along +x at a unit sphere on
    // the origin, b is -3, c is 8 and disc is 1, so t is 3 - 1 = 2.
    vec3 m = origin - center;
    float b = glm::dot(m, direction);
    float c = glm::dot(m, m) - radius * radius;
    // c is not positive inside or on the sphere; a positive b means the ray points away from the
    // centre.
    if (c <= 0.f || b > 0.f) return std::nullopt;
    float disc = b * b - c;
    if (disc < 0.f) return std::nullopt;
    float t = std::max(0.f, -b - std::sqrt(disc));
    return ShapeHit{t, Normalize(origin + direction * t - center)};
}

std::optional<ShapeHit> Cast(const SphereShape& s, vec3 origin, vec3 direction) {
    return RaySphere(s.center, s.radius, origin, direction);
}

float DistanceSqToSegment(vec3 p, vec3 a, vec3 b) {
    vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment of zero length counts as the point a, which avoids dividing by zero.
    float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    vec3 q = a + ab * t - p;
    return glm::dot(q, q);
}

std::optional<ShapeHit> Cast(const CapsuleShape& c, vec3 origin, vec3 direction) {
    // Tested against the whole capsule, since an origin in the middle part lies outside both end
    // spheres and would otherwise hit one of them from within.
    if (DistanceSqToSegment(origin, c.a, c.b) <= c.radius * c.radius) return std::nullopt;
    std::optional<ShapeHit> best = RaySphere(c.a, c.radius, origin, direction);
    auto keep = [&](std::optional<ShapeHit> hit) {
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    };
    keep(RaySphere(c.b, c.radius, origin, direction));
    vec3 axis = c.b - c.a;
    float length = glm::length(axis);
    // A capsule this short is covered by its end spheres, and its axis could not be normalised
    // reliably.
    if (length > kEpsilon) {
        axis /= length;
        // The side: distance to the axis line equals the radius, within the segment's span.
        vec3 m = origin - c.a;
        // With the parts along the axis removed, the side becomes a circle test in the plane
        // across it.
        vec3 mPerp = m - axis * glm::dot(m, axis);
        vec3 dPerp = direction - axis * glm::dot(direction, axis);
        float a = glm::dot(dPerp, dPerp);
        float b = glm::dot(mPerp, dPerp);
        float k = glm::dot(mPerp, mPerp) - c.radius * c.radius;
        float disc = b * b - a * k;
        // A ray nearly parallel to the axis has almost no motion across it, so dividing by a is
        // avoided and the end spheres decide.
        if (a > kEpsilon && disc >= 0.f) {
            float t = (-b - std::sqrt(disc)) / a;
            float along = glm::dot(m + direction * t, axis);
            if (t >= 0.f && along >= 0.f && along <= length)
                keep(ShapeHit{t, Normalize(mPerp + dPerp * t)});
        }
    }
    return best;
}

std::optional<ShapeHit> Cast(const BoxShape& box, vec3 origin, vec3 direction) {
    quat inverse = glm::inverse(box.rotation);
    // In the box's frame its faces lie across the axes. Rotation keeps lengths, so distances found
    // here also hold in the world.
    vec3 o = inverse * (origin - box.center);
    vec3 d = inverse * direction;
    vec3 h = box.halfExtents;
    if (glm::all(glm::lessThanEqual(glm::abs(o), h))) return std::nullopt;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    vec3 normal{0.f};
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to this pair of faces never crosses them: it misses when outside them,
        // otherwise they set no limit.
        if (std::abs(d[k]) < kEpsilon) {
            if (std::abs(o[k]) > h[k]) return std::nullopt;
            continue;
        }
        float t1 = (-h[k] - o[k]) / d[k];
        float t2 = (h[k] - o[k]) / d[k];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside once it has entered the last slab, so that slab supplies the normal.
        // With half extents of 1 and a ray from (-3,0,0) along +x, enter is 2, leave is 4 and the
        // normal is -x.
        if (t1 > enter) {
            enter = t1;
            normal = vec3(0.f);
            normal[k] = d[k] > 0.f ? -1.f : 1.f;
        }
        leave = std::min(leave, t2);
    }
    // It leaves one slab before entering another, or the box lies behind the origin.
    if (enter > leave || enter < 0.f) return std::nullopt;
    return ShapeHit{enter, box.rotation * normal};
}

}  // namespace

std::optional<ShapeHit> RaycastShape(const WorldShape& shape, vec3 origin, vec3 direction,
                                     float maxDistance) {
    auto hit = std::visit([&](const auto& s) { return Cast(s, origin, direction); }, shape);
    if (hit && hit->distance > maxDistance) return std::nullopt;
    return hit;
}

}  // namespace engine
