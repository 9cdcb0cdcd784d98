#pragma once
// Reports level start, complete and fail to the analytics service, naming each level by its
// player-facing number ("Level 007"). Nothing is sent while analytics is off.

#include "engine/analytics/analytics.h"
#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/vars/shared_value.h"

#include <string>
#include <string_view>

namespace game {

class VantorAdapter : public engine::Component {
  public:
    void Vantor_LevelStart();
    void Vantor_LevelComplete();
    void Vantor_LevelFail();

  private:
    engine::Analytics* VantorInstance() const;
    std::string GetLevelProgressionString() const;
    void Send(engine::ProgressionStatus status) const;

    // User friendly level number (greater than 0, the one that keeps increasing).
    engine::AssetRef<engine::SharedInt> CurrentLevel;
    static constexpr std::string_view prefix = "Level ";

    IMMUNE_REFLECT(VantorAdapter);
};

}  // namespace game
