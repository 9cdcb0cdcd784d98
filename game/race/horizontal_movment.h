#pragma once
// The sideways offset of a runner's body from its track-following parent: each frame's input step
// is added and the sum kept within the bounds. The player's drag and the rival AI both feed it.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/tween/tween_handle.h"
#include "engine/vars/local.h"
#include "engine/vars/shared_value.h"

namespace game {

class HorizontalMovment : public engine::Component {
  public:
    // Whatever writes the step runs before the movers, so that a step lands in its own frame.
    static constexpr int kStepWriterOrder = -100;

    // The shared step (the player's drag), read unless useInstancer.
    engine::AssetRef<engine::SharedFloat> horizontal;
    // This runner's own step (a rival's AI).
    engine::LocalFloat horizontalInstancer;
    bool useInstancer = false;
    // Bounds of the offset along the parent's right axis, in local units (not angles).
    float minRotation = -2.6f;
    float maxRotation = 2.6f;
    // Where the body stands sideways after a level load: the runner's lane on the start grid.
    float startOffset = 0.f;

    void OnValidate() override;
    void Update() override;

    void OnLevelLoaded();
    void OnGameStarted();
    // Glides back to the centre line.
    void OnLevelWin();

    // Moves the body sideways by `by` within the bounds, while the mover runs: a runner making
    // room for another.
    void Nudge(float by);
    float Offset() const { return _horizontalPosition; }

  private:
    void MoveTo(float offset);

    float _horizontalPosition = 0.f;
    bool _allowMove = true;
    engine::TweenHandle _recentre;

    IMMUNE_REFLECT(HorizontalMovment);
};

}  // namespace game
