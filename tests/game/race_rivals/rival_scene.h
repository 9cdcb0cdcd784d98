#pragma once
// Rivals as their template wires them: a track follower, the forward mover, the AI and the
// upgrade manager whose pivot is the body, and the sideways mover on the body fed by the AI's own
// step. Levels hold a straight track along +z (travelled distance d is the point (0, 0, d)) and
// pickups at the given places; the rivals start at the origin facing +z, their right along +x.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/vars/signal.h"
#include "game/race/enemy_ai_manager.h"
#include "game/race/enemy_movement.h"
#include "game/race/horizontal_movment.h"
#include "game/race/obstacle_manager.h"
#include "game/track/track_follow.h"
#include "tests/support/test_world.h"

#include <string>
#include <vector>

namespace rivals_test {

using engine::vec3;

// Speeds of the scene: distance per second is the factor times kBaseSpeed.
inline constexpr float kHighSpeed = 3.f;
inline constexpr float kLowSpeed = 0.5f;
inline constexpr float kNormalSpeed = 1.5f;
inline constexpr float kBaseSpeed = 2.f;
inline constexpr float kTimeToSlowDown = 2.f;
// Sideways, local units per second.
inline constexpr float kHorizontalSpeed = 3.f;

struct Rival {
    engine::Object* root = nullptr;
    engine::Object* body = nullptr;
    game::TrackFollow* follow = nullptr;
    game::EnemyMovement* movement = nullptr;
    game::EnemyAIManager* ai = nullptr;

    float Distance() const { return follow->_dist; }
    float Speed() const { return movement->currentSpeed->Value(); }
    float Step() const { return ai->horizontalInput->Value(); }
    // Offset of the body along the rival's right axis.
    float Offset() const { return body->transform.LocalPosition().x; }
    // This rival's own copy of a shared signal.
    engine::Signal& Own(engine::Signal& shared) const;
};

class RivalScene {
  public:
    // Pickups "Pickup 0", "Pickup 1", ... of the level, in that child order.
    explicit RivalScene(const std::vector<vec3>& pickups, int rivals = 1);

    testing_support::TestWorld t;
    std::vector<Rival> rivals;

    void Step(int frames = 1) { t.Step(frames); }
    engine::Signal& Signal(const std::string& name);
    // What the loader does: replace the level object, then announce it.
    void LoadLevel();
    // What the game manager does last at a level load.
    void StartGameplay() { Signal("OnGameplayStart").Raise(); }
    game::ObstacleManager& Pickup(int index) const;
    // The pickups free for the rivals, by index.
    std::vector<int> FreePickups() const;
    // Index of the rival's target among the pickups, -1 for none.
    int TargetOf(const Rival& rival) const;

  private:
    std::vector<vec3> pickups_;
    engine::Object* level_ = nullptr;
};

}  // namespace rivals_test
