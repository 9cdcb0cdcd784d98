/*
 * Listens to the shared rung and compares each new value with the one before it, raising a signal
 * for the direction while a race is on.
 */
#include "game/ui_kit/rung_change_signals.h"

#include "engine/core/object.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(game::RungChangeSignals) {
    type.Field("rung", &game::RungChangeSignals::rung)
        .Field("onUpgrade", &game::RungChangeSignals::onUpgrade)
        .Field("onDowngrade", &game::RungChangeSignals::onDowngrade)
        .Handler("OnLevelLoaded", &game::RungChangeSignals::OnLevelLoaded)
        .Handler("OnGameplayStart", &game::RungChangeSignals::OnGameplayStart);
}

namespace game {

void RungChangeSignals::Awake() {
    engine::SharedInt& watched = *rung;
    // Taken before listening starts, so the first change is compared with the real starting rung.
    _last = watched.Value();
    watched.AddChangeListener([this](int v) { OnRungChanged(v); },
                              "RungChangeSignals on " + object().Path(), 0, this);
}

void RungChangeSignals::OnRungChanged(int newRung) {
    const int old = _last;
    // Updated even outside a race: after a quiet reset from 3 to 0, a step to 1 counts as an
    // upgrade.
    _last = newRung;
    if (!_racing) return;
    (newRung > old ? onUpgrade : onDowngrade)->Raise();
}

}  // namespace game
