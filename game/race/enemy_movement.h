#pragma once
// Carries a rival along the track: a burst at high speed from the start of a run, then its normal
// pace once the burst's game time is over, and still at its own finish.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/vars/local.h"
#include "engine/vars/shared_value.h"
#include "game/track/track_follow.h"

#include <optional>

namespace game {

class EnemyMovement : public engine::Component {
  public:
    // Speed factors.
    engine::AssetRef<engine::SharedFloat> highSpeed;
    engine::AssetRef<engine::SharedFloat> lowSpeed;
    engine::AssetRef<engine::SharedFloat> normalSpeed;
    // Distance units per second at factor 1.
    engine::AssetRef<engine::SharedFloat> baseSpeed;
    // This rival's factor now.
    engine::LocalFloat currentSpeed;
    // Seconds of game time at high speed after the start.
    engine::AssetRef<engine::SharedFloat> timeToSlowDown;

    void Update() override;

    void OnLevelLoaded();
    void OnGameStarted();
    void OnReachedEndTrack();
    void SwitchToHighSpeed();
    void SwitchToLowSpeed();
    void SwitchToNormalSpeed();

    // Game-clock time at which this rival crossed the finish in this level, if it did.
    std::optional<double> FinishedAt() const { return _finishedAt; }

  private:
    engine::Ref<TrackFollow> _trackFollow;
    // Game-clock time at which the burst ends.
    double _currentTime = 0.0;
    bool _allowMove = false;
    bool _checkTimeToSlowDown = false;
    std::optional<double> _finishedAt;

    IMMUNE_REFLECT(EnemyMovement);
};

}  // namespace game
