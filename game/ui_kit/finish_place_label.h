#pragma once
// Writes the player's place at the finish ("2nd place") on an end screen when the screen
// appears. The ranking keeps the place it had when the race ended, so this is the place the
// badge showed at the line.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/ui/text.h"
#include "game/race/player_position_manager.h"

#include <string>

namespace game {

// 1 -> "1st", 2 -> "2nd", 11 -> "11th", 22 -> "22nd".
std::string OrdinalPlace(int place);

class FinishPlaceLabel : public engine::Component {
  public:
    engine::Ref<PlayerPositionManager> ranking;
    engine::Ref<engine::Text> label;
    // After the ordinal.
    std::string suffix = " place";

    void OnEnable() override;
};

}  // namespace game
