#pragma once
// The player's runner as the game scene wires it: a track follower and the forward mover on the
// root, the sideways mover on its body, the drag input beside it, and the level loop driven
// through its signals. Levels hold a straight track along +x on which travelled distance d is the
// point (d, 0, 0), and the finish centre at kFinishCenter. The runner starts at kStartPosition,
// turned by kStartRotation.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/pointer_event.h"
#include "engine/vars/shared_value.h"
#include "game/flow/level_data.h"
#include "game/flow/player_level.h"
#include "game/race/horizontal_movment.h"
#include "game/race/input_handler.h"
#include "game/race/player_track_movvement.h"
#include "game/track/track_follow.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace movement_test {

using engine::quat;
using engine::vec3;

inline constexpr vec3 kFinishCenter{20.f, 0.f, 4.f};
inline constexpr float kScreenWidth = 1000.f;
inline constexpr vec3 kStartPosition{-2.f, 0.f, 0.f};
inline const quat kStartRotation = engine::EulerDegrees(0.f, -30.f, 0.f);

void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-3f);
// Angle between two rotations below a hundredth of a degree.
void ExpectSameRotation(quat actual, quat expected);

class MovementScene {
  public:
    MovementScene();

    testing_support::TestWorld t;
    engine::Object* player = nullptr;
    engine::Object* body = nullptr;
    game::PlayerTrackMovvement* movement = nullptr;
    game::HorizontalMovment* sideways = nullptr;
    game::InputHandler* input = nullptr;
    game::TrackFollow* follow = nullptr;

    // Rungs whose speed multipliers are the shared values "rung0Speed" and "rung1Speed".
    game::PlayerLevel rung0;
    game::PlayerLevel rung1;

    void Step(int frames = 1) { t.Step(frames); }
    void Raise(const std::string& signal);
    // What the loader does: replace the level object, then announce it. "Level" has a finish
    // centre, "LevelWithoutFinish" none.
    void LoadLevel(const std::string& level = "Level");
    // What the game manager does last at a level load.
    void StartGameplay() { Raise("OnGameplayStart"); }
    engine::SharedFloat& Float(const std::string& name);
    game::LevelData& Data();

    // The primary pointer, one event taking effect at the next frame, then that frame.
    void Press(float x);
    void DragTo(float x);
    void Release(float x);

    // Offset of the body along the runner's right axis.
    float Offset() const { return body->transform.LocalPosition().x; }

  private:
    void Pointer(engine::PointerEvent::Kind kind, float x);
    engine::Object* level_ = nullptr;
};

}  // namespace movement_test
