#pragma once
// A pickup on the track: hides when a runner takes it and grows back after its respawn time on
// the game clock. While hidden, or while a rival has reserved it, the rival AI passes it over.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "engine/tween/tween_handle.h"
#include "engine/vars/shared_value.h"

namespace game {

class ObstacleManager : public engine::Component {
  public:
    engine::AssetRef<engine::SharedFloat> respawnTime;
    engine::Ref<engine::Object> mesh;
    // The collection effect, played each time the pickup is taken.
    engine::Ref<engine::Object> fx;
    // Cleared by a collection or by a rival reserving it; only the reappearance sets it again.
    bool availableForEnemy = true;

    // Called by the runners' sensors.
    void Collected();
    // Taken and not yet back: further touches until then count for nothing.
    bool IsCollected() const { return _startTimer; }
    // Game-clock time at which a taken pickup is back; meaningless while it is there.
    double BackAt() const { return nextSpawnTime; }

    void Awake() override;
    void Update() override;

  private:
    void ShowObstacle();

    // Game-clock time of the reappearance.
    double nextSpawnTime = 0.0;
    bool _startTimer = false;
    // The mesh grows back to the size it was authored at.
    engine::vec3 _meshScale{1.f};
    engine::TweenHandle _grow;

    IMMUNE_REFLECT(ObstacleManager);
};

}  // namespace game
