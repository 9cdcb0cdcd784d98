#pragma once
// Steering by position: the runner's body goes where the finger has dragged it, within the track's
// width, while a camera rig follows this object.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "engine/vars/const_value.h"
#include "engine/vars/shared_value.h"
#include "game/race/runner_type.h"

namespace game {

class PlayerMovement : public engine::Component {
  public:
    engine::AssetRef<engine::SharedVec2> touchPosWorld;
    RunnerType runnerType = RunnerType::HoldToMove;
    engine::AssetRef<engine::ConstFloat> trackWidth;
    engine::AssetRef<engine::ConstFloat> camRotationSpeed;
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> camRef;
    // The body's local height while steering: where its pivot sits above the runner's root.
    float bodyHeight = 0.5f;

    void Update() override;

    void StartMovement();
    // Taps that start a forward run or a held position keep steering after the finger lifts.
    void StopMovement();

    bool CanMove() const { return canMove; }

  private:
    engine::vec2 firstTouchPos{0.f};
    bool canMove = false;
    engine::vec3 playerBeginPos{0.f};
};

}  // namespace game
