#pragma once
// The upgrade ladder of one runner, the same rules for the player and every rival: every fifth
// "Health" pickup climbs a rung, every third "Virus" pickup drops one, both ends are hard stops,
// and a level load returns to rung 0. The counters survive level loads. Each change stores the
// old and the new rung, then announces it.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"
#include "game/flow/player_level.h"
#include "game/race/player_level_ladder.h"

namespace game {

class BaseRunnerManager : public engine::Component {
  public:
    static constexpr int kHealthPerStepUp = 5;
    static constexpr int kVirusPerStepDown = 3;

    PlayerLevelLadder playerLevels;
    // Pickups since the last step up or down.
    int collectedHealthCount = 0;
    int collectedVirusCount = 0;

    void OnLevelLoaded();
    void CollectedHealth();
    void CollectedVirus();
    void IncreaseLevel();
    void DecreaseLevel();

    // The shared value behind the rung index; null while unwired.
    virtual const engine::SharedInt* RungIndex() const = 0;
    bool InLadder(int index) const;

  protected:
    BaseRunnerManager() = default;

    // The runner's own upgrade effect and animation forget the last level.
    virtual void ResetForLevel() = 0;
    virtual engine::SharedInt& LevelIndex() = 0;
    virtual void StoreLevels(const PlayerLevel& oldLevel, const PlayerLevel& newLevel) = 0;
    virtual engine::Signal& LevelChanged() = 0;

  private:
    // fromAnyIndex: the runner may stand outside the ladder (a level load).
    void GoTo(int index, bool fromAnyIndex = false);

    IMMUNE_REFLECT(BaseRunnerManager);
};

}  // namespace game
