#pragma once
// The player's live place in the race, shown as a badge. Runners are ranked after every frame's
// movement by how far they have travelled along the track; the ranking freezes when the race is
// over so that the badge keeps the place at the finish.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "engine/ui/image.h"

#include <string>
#include <vector>

namespace game {

class PlayerPositionManager : public engine::Component {
  public:
    // The rivals, then the player; rebuilt at every level load.
    std::vector<engine::Ref<engine::Object>> allEnemiesAndPlayers;
    // The runners still in the scene, least travelled first.
    std::vector<engine::Ref<engine::Object>> allEnemiesAndPlayersSorted;
    engine::Ref<engine::Image> positionImage;
    // Badge sprite per place, first place first; one per runner is needed.
    std::vector<std::string> sortedPositionsSprites;
    // The player's place, 0 for first.
    int index = 0;

    void OnLevelLoaded();
    void OnGameFinished();
    void LateUpdate() override;

  private:
    // Stable: equal distances keep the collection order, so a tie ranks the player (listed last)
    // ahead of the rivals.
    void SortByDistance();

    engine::Ref<engine::Object> player;
    bool _stop = false;

    IMMUNE_REFLECT(PlayerPositionManager);
};

}  // namespace game
