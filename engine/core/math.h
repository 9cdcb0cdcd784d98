#pragma once
// The engine's math rules on top of glm: y up, Euler angles in degrees applied z, then x, then y,
// quaternion products with the right-hand factor acting in the local frame.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

inline constexpr float kEpsilonNormal = 0.00001f;
inline constexpr vec3 kUp{0.f, 1.f, 0.f};
inline constexpr vec3 kForward{0.f, 0.f, 1.f};
inline constexpr vec3 kRight{1.f, 0.f, 0.f};
inline const quat kIdentity{1.f, 0.f, 0.f, 0.f};

// A vector of length at most 0.00001 normalises to zero.
vec3 Normalize(vec3 v);
vec2 Normalize(vec2 v);

float Clamp01(float v);
float LerpClamped(float a, float b, float t);
vec3 LerpClamped(vec3 a, vec3 b, float t);
float InverseLerp(float a, float b, float v);
// Floating remainder with the sign of the dividend.
float FMod(float a, float b);
float MoveTowards(float current, float target, float maxDelta);
vec3 MoveTowards(vec3 current, vec3 target, float maxDelta);

// Euler angles in degrees, applied z first, then x, then y.
quat EulerDegrees(vec3 degrees);
quat EulerDegrees(float x, float y, float z);
// Inverse of EulerDegrees; each angle in [0, 360).
vec3 ToEulerDegrees(quat q);
quat AngleAxis(float degrees, vec3 axis);
// Rotation whose forward (+z) points along forward with up as close to `up` as possible.
// A zero forward gives the identity; forward parallel to up keeps forward and picks any up.
quat LookRotation(vec3 forward, vec3 up = kUp);
// Normalised linear interpolation along the shorter arc, t clamped to 0..1.
quat Nlerp(quat a, quat b, float t);
// Spherical interpolation along the shorter arc, t clamped to 0..1; the ends give a and b.
quat Slerp(quat a, quat b, float t);
// Angle between two rotations in degrees.
float Angle(quat a, quat b);
quat RotateTowards(quat from, quat to, float maxDegrees);

inline bool IsFinite(vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine
