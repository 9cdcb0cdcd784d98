/*
 * Binds to one rung value at creation and turns each change into a direction by comparing it with
 * the last value seen. Later edits of useInstancer do not move the listener.
 */
#include "game/presentation/rung_effect_switch.h"

#include "engine/core/errors.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(game::RungEffectSwitch) {
    type.Field("rung", &game::RungEffectSwitch::rung)
        .Field("rungInstancer", &game::RungEffectSwitch::rungInstancer)
        .Field("useInstancer", &game::RungEffectSwitch::useInstancer)
        .Field("gained", &game::RungEffectSwitch::gained)
        .Field("lost", &game::RungEffectSwitch::lost);
}

namespace game {

void RungEffectSwitch::Awake() {
    engine::SharedInt* watched = useInstancer ? rungInstancer.Get() : rung.Get();
    if (!watched) throw engine::MissingReferenceError("RungEffectSwitch has no rung to watch");
    // The starting rung is the baseline, so the first change already has a direction.
    _last = watched->Value();
    watched->AddChangeListener([this](int v) { OnRungChanged(v); },
                               "RungEffectSwitch on " + object().Path(), 0, this);
}

void RungEffectSwitch::OnRungChanged(int newRung) {
    // Only direction counts: 2 to 3 shows gained, 3 to 0 shows lost once.
    const bool up = newRung > _last;
    _last = newRung;
    if (engine::Object* g = gained.Get()) g->SetActive(up);
    if (engine::Object* l = lost.Get()) l->SetActive(!up);
}

}  // namespace game
