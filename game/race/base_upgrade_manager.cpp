/*
 * Reacts to a rung change by hiding and showing props, then playing an effect if the flag allows
 * it. The rungs and the flag come from the derived class.
 */
#include "game/race/base_upgrade_manager.h"

#include "engine/core/errors.h"
#include "engine/data/codec.h"
#include "game/race/one_shot_effect.h"

namespace game {

namespace {

const PlayerLevel& Recorded(const PlayerLevel* level) {
    if (!level) throw engine::MissingReferenceError("no rung recorded by the runner's manager");
    return *level;
}

void ShowProps(const PlayerLevel& level, bool shown) {
    for (const auto& prop : level.playerHang) prop->SetActive(shown);
}

}  // namespace

void BaseUpgradeManager::OnUpgradeLevelChanged() {
    // Both rungs are checked before any prop changes, so a missing record throws with the props
    // untouched.
    const PlayerLevel& oldLevel = Recorded(OldLevel());
    const PlayerLevel& newLevel = Recorded(NewLevel());
    ShowProps(oldLevel, false);
    ShowProps(newLevel, true);
    // A reference, so the assignment below updates the derived class's own flag. While it is
    // false, upgradeFX is not required.
    bool& useEffect = EffectFlag();
    if (useEffect) OneShotEffect::Play(upgradeFX.Require());
    useEffect = true;
}

}  // namespace game

IMMUNE_REGISTER(game::BaseUpgradeManager) {
    type.Abstract()
        .Field("upgradeFX", &game::BaseUpgradeManager::upgradeFX)
        .Handler("OnUpgradeLevelChanged", &game::BaseUpgradeManager::OnUpgradeLevelChanged);
}
