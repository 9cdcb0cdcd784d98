#pragma once
// What the player's and the rivals' sensors share: the trigger contact read by tag. A "Health" or
// "Virus" pickup is announced and then taken; a pickup already taken counts for nothing until it
// is back, so one touched by two runners, or twice, in one step is counted once. "EndTrack" is
// announced at every entry.
//
// Runners that enter the finish in the same physics step are announced farthest first, whatever
// the order the step delivers their contacts in: the first entry of a step announces the runners
// ahead of it that are inside the same finish and not yet announced, and their own contacts,
// arriving later in the step, are then taken as already announced.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"

#include <optional>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class RunnerSensor : public engine::Component {
  public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  protected:
    virtual void RaiseCollectedHealth() = 0;
    virtual void RaiseCollectedVirus() = 0;
    virtual void RaiseReachedEndTrack() = 0;

  private:
    // A finish volume this sensor is inside and has announced.
    struct FinishEntry {
        engine::Ref<engine::Collider> finish;
        // The frame in which another runner's entry announced this one ahead of its own contact.
        std::optional<int> announcedAheadIn;
    };

    void EnterFinish(engine::Collider& finish);
    void AnnounceRunnersAhead(engine::Collider& finish);
    // A runner inside the finish and farther along than this one, not yet announced.
    struct RunnerAhead {
        RunnerSensor* sensor;
        float travelled;
        int order;  // in the scene, depth first
    };
    // The farthest such runner that comes after `after` (farther first, then scene order).
    std::optional<RunnerAhead> NextRunnerAhead(engine::Collider& finish, float mine,
                                               const std::optional<RunnerAhead>& after);
    // Announced by another runner's entry in this step, ahead of this runner's own contact.
    void AnnounceAhead(engine::Collider& finish);
    FinishEntry* EntryFor(const engine::Collider& finish);
    bool Touches(const engine::Collider& finish) const;
    // How far the runner carrying this sensor has travelled along the track, if it follows one.
    std::optional<float> Travelled() const;

    std::vector<FinishEntry> _finishes;
};

}  // namespace game
