#include "game/race/obstacle_manager.h"

#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tweens.h"
#include "game/race/one_shot_effect.h"
#include "game/race/require_component.h"

namespace game {

namespace {
constexpr float kGrowSeconds = 0.3f;
}  // namespace

void ObstacleManager::Awake() {
    if (engine::Object* visible = mesh.Get()) _meshScale = visible->transform.LocalScale();
    // Nothing to count down until it is taken.
    HoldUpdates(engine::kHoldIdle, !_startTimer);
}

void ObstacleManager::Collected() {
    // Wiring first: a broken pickup stays as it is rather than vanishing for good.
    engine::Object& visible = mesh.Require();
    auto& box = RequireComponent<engine::BoxCollider>(object());
    const float delay = respawnTime->Value();

    // Taken again while still growing: the old growth must not show a hidden mesh.
    _grow.Kill();
    visible.SetActive(false);
    box.SetEnabled(false);
    nextSpawnTime = world().time.time + delay;
    _startTimer = true;
    HoldUpdates(engine::kHoldIdle, false);
    availableForEnemy = false;
    reservedBy = nullptr;
    // Last: a pickup without its effect still works.
    OneShotEffect::Play(fx.Require());
}

void ObstacleManager::Update() {
    if (_startTimer && world().time.time >= nextSpawnTime) ShowObstacle();
}

void ObstacleManager::ShowObstacle() {
    engine::Object& visible = mesh.Require();
    auto& box = RequireComponent<engine::BoxCollider>(object());

    visible.transform.SetLocalScale(engine::vec3(0.f));
    visible.SetActive(true);
    box.SetEnabled(true);
    _startTimer = false;
    HoldUpdates(engine::kHoldIdle, true);
    availableForEnemy = true;
    _grow = engine::Tweens::Scale(visible, _meshScale, kGrowSeconds);
}

}  // namespace game

IMMUNE_REGISTER(game::ObstacleManager) {
    type.Field("respawnTime", &game::ObstacleManager::respawnTime)
        .Field("mesh", &game::ObstacleManager::mesh)
        .Field("fx", &game::ObstacleManager::fx)
        .Field("availableForEnemy", &game::ObstacleManager::availableForEnemy);
}
