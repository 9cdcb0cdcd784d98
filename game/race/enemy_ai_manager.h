#pragma once
// A rival's steering: picks the first free pickup ahead of it, reserves it so that no other rival
// picks it too, steers sideways until lined up with it, then runs straight until it is behind and
// picks the next one.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/data/type_registry.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/local.h"
#include "game/race/enemy_manager.h"
#include "game/race/obstacle_manager.h"
#include "game/race/pickup_reach.h"

namespace game {

class EnemyAIManager : public engine::Component {
  public:
    // The level's pickups, nearest to the world origin first.
    engine::AssetRef<engine::ObjectList> allObstacles;
    engine::Ref<ObstacleManager> targetObstacle;
    // Output: this frame's sideways step, for the rival's own sideways mover.
    engine::LocalFloat horizontalInput;
    // Local units per second.
    float horizontalSpeed = 0.f;
    // Its pivot is the rival's point of view.
    engine::Ref<EnemyManager> enemyManager;
    bool _startChase = false;
    // x: the last steering direction, -1 or +1 (0 before the first).
    engine::vec3 dirNormalized{0.f};
    // Signed sideways distance of the target from the pivot.
    float projectionOnRight = 0.f;
    // Alignment of the target's direction with this object's forward axis.
    float dot = 0.f;

    void Update() override;

    void ChooseObstacle();

  private:
    const engine::Transform& Pivot() const;
    void Steer(const ObstacleManager& target);
    // Frees the target if this rival still holds its reservation: not when the pickup was taken
    // meanwhile (its reappearance frees it), nor when another rival reserved it since.
    void ReleaseReservation();

    // Where in the list the pickups that may be ahead begin.
    PickupReach _reach;

    IMMUNE_REFLECT(EnemyAIManager);
};

}  // namespace game
