/*
 * Turns trigger contacts into the raise calls a subclass supplies, chosen by the touched object's
 * tag. A pickup is raised and then collected, while a finish goes through EnterFinish, which has
 * runners farther along announce themselves before this one. _finishes links these steps: an entry
 * marks a finish as announced for this sensor, and it goes on exit or once its collider is gone.
 */
#include "game/race/runner_sensor.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/narrow_phase.h"
#include "game/race/obstacle_manager.h"
#include "game/race/require_component.h"
#include "game/track/track_follow.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

constexpr const char* kFinishTag = "EndTrack";
// Finish volumes a sensor may be inside at once without allocating (a level has one).
constexpr size_t kFinishesHeld = 4;

template <class Raise>
void TakePickup(engine::Object& pickup, Raise&& raise) {
    auto* obstacle = pickup.GetComponent<ObstacleManager>();
    if (obstacle && obstacle->IsCollected()) return;
    raise();
    // A pickup without its manager is reported after the announcement, which already went out.
    RequireComponent<ObstacleManager>(pickup).Collected();
}

}  // namespace

void RunnerSensor::Awake() {
    _finishes.reserve(kFinishesHeld);
}

void RunnerSensor::OnTriggerEnter(engine::Collider& other) {
    engine::Object& touched = other.object();
    if (touched.tag == "Health") TakePickup(touched, [this] { RaiseCollectedHealth(); });
    if (touched.tag == "Virus") TakePickup(touched, [this] { RaiseCollectedVirus(); });
    if (touched.tag == kFinishTag) EnterFinish(other);
}

void RunnerSensor::OnTriggerExit(engine::Collider& other) {
    // With the entry gone, NextRunnerAhead can pick this sensor again for the same finish.
    std::erase_if(_finishes, [&](const FinishEntry& e) { return e.finish.Get() == &other; });
}

void RunnerSensor::EnterFinish(engine::Collider& finish) {
    const int frame = world().time.frameCount;
    if (FinishEntry* entry = EntryFor(finish)) {
        // If another runner's entry stamped this one in frame 120, the sensor's own contact in
        // frame 120 is swallowed, while one in frame 121 is announced. The stamp is cleared either
        // way, so it swallows one contact at most.
        const bool announcedAhead = entry->announcedAheadIn == frame;
        entry->announcedAheadIn.reset();
        if (announcedAhead) return;
    } else {
        // Stored before anything is raised, so later scans pass over this runner even if a raise
        // throws.
        _finishes.push_back({engine::Ref<engine::Collider>(&finish), std::nullopt});
    }
    AnnounceRunnersAhead(finish);
    RaiseReachedEndTrack();
}

void RunnerSensor::AnnounceRunnersAhead(engine::Collider& finish) {
    const std::optional<float> mine = Travelled();
    // Without a track distance there is nothing to compare, so this runner is announced alone.
    if (!mine) return;
    // Farthest first, ties in scene order, one look over the scene for each: no list is made, so
    // a finish allocates nothing. A runner whose announcement fails does not keep the next ones
    // from being announced.
    std::optional<RunnerAhead> last;
    // With this runner at 100 and others inside at 104, 102 and 104, the passes find the first
    // 104, the second 104, 102, then nothing. Moving last strictly onward is what ends the loop.
    while (const std::optional<RunnerAhead> next = NextRunnerAhead(finish, *mine, last)) {
        RunnerSensor* other = next->sensor;
        engine::Guarded(other, "OnTriggerEnter", [&] { other->AnnounceAhead(finish); });
        last = next;
    }
}

std::optional<RunnerSensor::RunnerAhead> RunnerSensor::NextRunnerAhead(
    engine::Collider& finish, float mine, const std::optional<RunnerAhead>& after) {
    std::optional<RunnerAhead> best;
    int order = 0;
    const auto comesAfter = [&](float travelled, int at) {
        return !after || travelled < after->travelled ||
               (travelled == after->travelled && at > after->order);
    };
    for (int i = 0; i < world().RootCount(); ++i)
        world().GetRoot(i).VisitTree(
            [&](engine::Object& o) {
                for (RunnerSensor* other : o.GetComponents<RunnerSensor>()) {
                    // Numbered before any filter, so a sensor keeps its number from pass to pass
                    // while the scene tree stays the same.
                    const int at = order++;
                    if (other == this || !other->IsActiveAndEnabled()) continue;
                    const std::optional<float> travelled = other->Travelled();
                    if (!travelled || *travelled <= mine || !comesAfter(*travelled, at)) continue;
                    // An equal distance does not replace best, so the earlier runner in the scene
                    // wins a tie.
                    if (best && *travelled <= best->travelled) continue;
                    // The shape test comes last, so it runs just for runners that could still
                    // become best.
                    if (other->EntryFor(finish) || !other->Touches(finish)) continue;
                    best = RunnerAhead{other, *travelled, at};
                }
            },
            false);
    return best;
}

void RunnerSensor::AnnounceAhead(engine::Collider& finish) {
    // The stamp is what EnterFinish compares when this runner's own contact arrives; it is in
    // place before the raise, so it holds even if the raise throws.
    _finishes.push_back({engine::Ref<engine::Collider>(&finish), world().time.frameCount});
    RaiseReachedEndTrack();
}

// The returned pointer leads into _finishes, so use it before the next push or erase there.
RunnerSensor::FinishEntry* RunnerSensor::EntryFor(const engine::Collider& finish) {
    // A finish gone with its level leaves no exit behind.
    std::erase_if(_finishes, [](const FinishEntry& e) { return !e.finish; });
    auto it = std::find_if(_finishes.begin(), _finishes.end(),
                           [&](const FinishEntry& e) { return e.finish.Get() == &finish; });
    return it == _finishes.end() ? nullptr : &*it;
}

// Tests the shapes directly, because the other runner's own contact may not have been delivered
// yet.
bool RunnerSensor::Touches(const engine::Collider& finish) const {
    const engine::WorldShape zone = finish.Shape();
    for (const engine::Collider* own : object().GetComponents<engine::Collider>())
        if (own->IsActiveAndEnabled() && engine::Collide(own->Shape(), zone)) return true;
    return false;
}

std::optional<float> RunnerSensor::Travelled() const {
    const auto* follower = object().GetComponentInParent<TrackFollow>();
    if (!follower) return std::nullopt;
    return follower->_dist;
}

}  // namespace game
