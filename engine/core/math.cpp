#include "engine/core/math.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {

vec3 Normalize(vec3 v) {
    float len = glm::length(v);
    return len > kEpsilonNormal ? v / len : vec3(0.f);
}

vec2 Normalize(vec2 v) {
    float len = glm::length(v);
    return len > kEpsilonNormal ? v / len : vec2(0.f);
}

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

float LerpClamped(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

vec3 LerpClamped(vec3 a, vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
}

float FMod(float a, float b) {
    return std::fmod(a, b);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

vec3 MoveTowards(vec3 current, vec3 target, float maxDelta) {
    vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0.f) return target;
    return current + d / len * maxDelta;
}

quat AngleAxis(float degrees, vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), Normalize(axis));
}

quat EulerDegrees(vec3 d) {
    // Spinning props and followers ask for the same few angles frame after frame: the last
    // answers are kept, for exactly the same bits.
    struct Known {
        vec3 degrees;
        quat rotation;
    };
    static std::array<Known, 4> known{};
    static size_t count = 0;
    static size_t next = 0;
    for (size_t i = 0; i < count; ++i)
        if (std::memcmp(&known[i].degrees, &d, sizeof d) == 0) return known[i].rotation;
    // z applied first, then x, then y: q = qy * qx * qz.
    const quat q = AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
    known[next] = {d, q};
    next = (next + 1) % known.size();
    count = std::max(count, next == 0 ? known.size() : next);
    return q;
}

quat EulerDegrees(float x, float y, float z) {
    return EulerDegrees(vec3(x, y, z));
}

vec3 ToEulerDegrees(quat q) {
    q = glm::normalize(q);
    // Rotation matrix of q = Ry * Rx * Rz; recover x from m[2][1] (row 1, column 2).
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    auto wrap = [](float r) {
        float d = glm::degrees(r);
        d = std::fmod(d, 360.f);
        if (d < 0.f) d += 360.f;
        if (d >= 360.f) d -= 360.f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

quat LookRotation(vec3 forward, vec3 up) {
    vec3 f = Normalize(forward);
    if (f == vec3(0.f)) return kIdentity;
    vec3 r = Normalize(glm::cross(up, f));
    if (r == vec3(0.f)) {
        // Looking straight along up: any right vector perpendicular to forward will do.
        r = Normalize(glm::cross(std::fabs(f.z) < 0.9f ? kForward : kRight, f));
    }
    vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

quat Nlerp(quat a, quat b, float t) {
    t = Clamp01(t);
    if (glm::dot(a, b) < 0.f) b = -b;
    quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
           a.z + (b.z - a.z) * t);
    return glm::normalize(q);
}

quat Slerp(quat a, quat b, float t) {
    // The ends exactly, and without the arc cosine: a full-weight blend is the common case.
    if (!(t > 0.f)) return a;
    if (t >= 1.f) return b;
    return glm::slerp(a, b, t);
}

float Angle(quat a, quat b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return glm::degrees(2.f * std::acos(d));
}

quat RotateTowards(quat from, quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

}  // namespace engine
