#pragma once
// What a collision hook learns about the contact, seen from the receiving collider's side.

#include "engine/core/math.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, null when it has none
    std::vector<vec3> points;        // world positions of the contact; empty on exit
    vec3 normal{0.f};  // unit, pointing from the other collider toward this one; 0 on exit
    vec3 relativeVelocity{0.f};  // the other body's velocity minus this one's
};

}  // namespace engine
