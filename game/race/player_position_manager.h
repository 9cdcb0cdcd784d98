#pragma once
// The player's live place in the race, shown as a badge. Runners are ranked after every frame's
// movement by how far they have travelled along the track; when the race is over they are ranked
// once more with the player on the line, behind the rivals that crossed before it and ahead of
// every one still running, and the badge keeps that place until the next level load.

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
    // The runners still in the scene, least advanced first.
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
    // A runner's rank key, compared field by field, least advanced first. Equal keys fall back to
    // the collection order, so a tie ranks the player (listed last) ahead of the rivals.
    struct Standing {
        int stage = 0;  // 0 running, 1 over the line
        double progress = 0.0;
        double tieBreak = 0.0;
        size_t listed = 0;
        engine::Object* runner = nullptr;
    };

    void Rank();
    void SortByDistance();
    Standing StandingOf(const engine::Object& runner, size_t listed) const;

    engine::Ref<engine::Object> player;
    bool _stop = false;
    // The race is over: the player stands on the finish line.
    bool _playerFinished = false;
    // Kept across frames so that a steady race frame allocates nothing.
    std::vector<Standing> _standings;

    IMMUNE_REFLECT(PlayerPositionManager);
};

}  // namespace game
