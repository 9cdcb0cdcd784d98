#pragma once
// What the bot's finger moves, for either steering scheme of a scene: the runner's body, how far
// it may go sideways, and how far a drag across the whole screen carries it.

#include <optional>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace app {

struct SteeringRig {
    engine::Object* body = nullptr;
    float minLane = 0.f;
    float maxLane = 0.f;
    float unitsPerScreenWidth = 0.f;
};

// The drag steering (InputHandler moving a HorizontalMovment body) or the touch-position steering
// (PlayerInputs mapping the finger for a PlayerMovement); nothing while neither is wired.
std::optional<SteeringRig> FindSteeringRig(engine::World& world, engine::Object& player);

}  // namespace app
