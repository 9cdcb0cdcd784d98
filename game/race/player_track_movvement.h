#pragma once
// Carries the player's runner along the track at the speed of its current rung, puts it back on
// its start pose at every level load and takes the end-of-race poses at the finish.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/tween/tween_handle.h"
#include "engine/vars/shared_value.h"
#include "game/flow/level_data.h"
#include "game/track/track_follow.h"

namespace game {

class PlayerTrackMovvement : public engine::Component {
  public:
    // Distance units per second before the rung's multiplier.
    engine::AssetRef<engine::SharedFloat> playerSpeed;
    engine::AssetRef<LevelData> currentLevelData;
    bool allowTrackFollow = false;

    void Start() override;
    void Update() override;

    void OnLevelLoad();
    void OnGameStarted();
    // Win pose: to the finish centre, the body turned to face back down the track.
    void OnReachedEndTrack();
    // Lose pose: to the finish centre, the body turned against the runner's own heading.
    void OnLose();

  private:
    // Stops following and ends a pose under way; returns the body, which the poses turn.
    engine::Object& BeginPose();
    void StopPose();

    engine::Ref<TrackFollow> _trackFollow;
    engine::vec3 _originalPosition{0.f};
    engine::quat _originalRotation = engine::kIdentity;
    // A new pose or a level load replaces these, so no old animation drags the runner away.
    engine::TweenHandle _poseMove;
    engine::TweenHandle _poseTurn;

    IMMUNE_REFLECT(PlayerTrackMovvement);
};

}  // namespace game
