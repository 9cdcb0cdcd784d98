#include "game/race/enemy_ai_manager.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "game/race/horizontal_movment.h"
#include "game/race/require_component.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

namespace {

// Closer than this sideways, the rival counts as lined up and runs straight.
constexpr float kLinedUp = 0.1f;
// Of the pivot's distance from the origin: far more than the rounding of the ahead test.
constexpr float kReachMargin = 1e-3f;

engine::vec3 DirectionTo(const engine::Object& pickup, const engine::Transform& from) {
    return engine::Normalize(pickup.transform.Position() - from.Position());
}

}  // namespace

void EnemyAIManager::Update() {
    if (const ObstacleManager* target = targetObstacle.Get()) {
        dot = glm::dot(DirectionTo(target->object(), Pivot()), transform().Forward());
        if (dot < 0.f) {
            _startChase = false;
            horizontalInput->SetValue(0.f);
            ChooseObstacle();
        }
    } else if (_startChase) {
        // The target went with its level: no step may linger into the next one.
        _startChase = false;
        horizontalInput->SetValue(0.f);
    }
    if (const ObstacleManager* target = targetObstacle.Get(); target && _startChase) Steer(*target);
}

void EnemyAIManager::ChooseObstacle() {
    const engine::Transform& pivot = Pivot();
    const engine::vec3 from = pivot.Position();
    const engine::vec3 forward = pivot.Forward();
    ReleaseReservation();
    const engine::ObjectList& list = *allObstacles;
    ObstacleManager* firstAhead = nullptr;
    ObstacleManager* firstFree = nullptr;
    // Entries that stand no farther from the origin than the pivot reaches along its forward
    // axis lie behind it; the margin keeps rounding on the side of looking.
    const float reach = glm::dot(from, forward) - kReachMargin * (1.f + glm::length(from));
    for (size_t i = _reach.FirstBeyond(list, reach); i < list.items.size(); ++i) {
        const engine::Object* pickup = list.items[i].Get();
        if (!pickup ||
            glm::dot(engine::Normalize(pickup->transform.Position() - from), forward) <= 0.f)
            continue;
        auto& obstacle = RequireComponent<ObstacleManager>(*pickup);
        if (!firstAhead) firstAhead = &obstacle;
        if (obstacle.availableForEnemy) {
            firstFree = &obstacle;
            break;
        }
    }
    // With nothing free ahead, the nearest pickup ahead is still worth running at.
    targetObstacle = firstFree ? firstFree : firstAhead;
    if (!targetObstacle) return;
    targetObstacle->availableForEnemy = false;
    if (firstFree) firstFree->reservedBy = this;
    _startChase = true;
}

const engine::Transform& EnemyAIManager::Pivot() const {
    const engine::Object* pivot = enemyManager->pivot.Get();
    if (!pivot) {
        throw engine::MissingReferenceError(
            fmt::format("the EnemyManager of '{}' has no pivot", enemyManager->object().Path()));
    }
    return pivot->transform;
}

void EnemyAIManager::Steer(const ObstacleManager& target) {
    const engine::Transform& pivot = Pivot();
    projectionOnRight = glm::dot(target.transform().Position() - pivot.Position(), pivot.Right());
    // A line per decision, every frame of every rival: debug level, or a race floods the log.
    if (projectionOnRight < 0.f) {
        engine::LogDebug("LEFT");
        dirNormalized.x = -1.f;
    } else if (projectionOnRight > 0.f) {
        engine::LogDebug("RIGHT");
        dirNormalized.x = 1.f;
    }
    const bool linedUp = std::abs(projectionOnRight) < kLinedUp;
    horizontalInput->SetValue(linedUp ? 0.f
                                      : dirNormalized.x * horizontalSpeed * world().time.deltaTime);
    if (linedUp) _startChase = false;
}

void EnemyAIManager::ReleaseReservation() {
    ObstacleManager* reserved = targetObstacle.Get();
    if (!reserved || reserved->reservedBy != this) return;
    reserved->reservedBy = nullptr;
    reserved->availableForEnemy = true;
}

}  // namespace game

IMMUNE_REGISTER(game::EnemyAIManager) {
    type.ExecutionOrder(game::HorizontalMovment::kStepWriterOrder)
        .Field("allObstacles", &game::EnemyAIManager::allObstacles)
        .Field("targetObstacle", &game::EnemyAIManager::targetObstacle)
        .Field("horizontalInput", &game::EnemyAIManager::horizontalInput)
        .Field("horizontalSpeed", &game::EnemyAIManager::horizontalSpeed)
        .Field("enemyManager", &game::EnemyAIManager::enemyManager)
        .Field("_startChase", &game::EnemyAIManager::_startChase)
        .Field("dirNormalized", &game::EnemyAIManager::dirNormalized)
        .Field("projectionOnRight", &game::EnemyAIManager::projectionOnRight)
        .Field("dot", &game::EnemyAIManager::dot)
        .Handler("ChooseObstacle", &game::EnemyAIManager::ChooseObstacle);
}
