#pragma once
// Damping as a time: a camera with damping d closes 99% of a sudden gap in d seconds, whatever
// the frame rate.

namespace engine {

// The part of a gap closed in deltaTime; all of it without damping, none of it in a frame
// without time.
float DampedFraction(float dampingTime, float deltaTime);

}  // namespace engine
