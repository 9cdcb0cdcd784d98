#pragma once
// Under the health bar: one pip per heart still needed for the next rung, filled as the player
// collects them, and the icon of the prop that rung brings. The counts are the player manager's
// own, so the display can never disagree with the ladder.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/ui/image.h"
#include "game/race/player_manager.h"

#include <string>
#include <vector>

namespace game {

// The icon shown while a prop (named as its object) is the next rung's.
struct PropIcon {
    std::string prop;
    std::string sprite;

    IMMUNE_REFLECT(PropIcon);
};

class RungProgressDisplay : public engine::Component {
  public:
    engine::Ref<PlayerManager> player;
    // One per heart a step up takes, left to right.
    std::vector<engine::Ref<engine::Image>> pips;
    std::string emptyPipSprite;
    std::string fullPipSprite;
    engine::Ref<engine::Image> nextPropIcon;
    std::vector<PropIcon> propIcons;
    // On the top rung, where no prop is left to win.
    std::string topRungSprite;

    // Without its player it says so once and shows nothing.
    void Start() override;
    void LateUpdate() override;

    // The icon of the last prop the rung after `rung` adds that has one; the top rung's sprite
    // on the top rung; empty when none fits.
    std::string NextPropSprite(int rung) const;

  private:
    void ShowPips(int hearts);
    void ShowNextProp(int rung);

    int shownHearts_ = -1;
    int shownRung_ = -1;

    IMMUNE_REFLECT(RungProgressDisplay);
};

}  // namespace game
