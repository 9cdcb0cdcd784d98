#include "game/race/runner_sensor.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/race/obstacle_manager.h"
#include "game/race/require_component.h"

namespace game {

namespace {

template <class Raise>
void TakePickup(engine::Object& pickup, Raise&& raise) {
    auto* obstacle = pickup.GetComponent<ObstacleManager>();
    if (obstacle && obstacle->IsCollected()) return;
    raise();
    // A pickup without its manager is reported after the announcement, which already went out.
    RequireComponent<ObstacleManager>(pickup).Collected();
}

}  // namespace

void RunnerSensor::OnTriggerEnter(engine::Collider& other) {
    engine::Object& touched = other.object();
    if (touched.tag == "Health") TakePickup(touched, [this] { RaiseCollectedHealth(); });
    if (touched.tag == "Virus") TakePickup(touched, [this] { RaiseCollectedVirus(); });
    if (touched.tag == "EndTrack") RaiseReachedEndTrack();
}

}  // namespace game
