/*
 * Forwards the reload request to a signal that must be assigned, since it is dereferenced
 * unchecked.
 */
#include "game/flow/ui_pause_menu_reload.h"

#include "engine/data/codec.h"

namespace game {

void UIPauseMenuReload::Reload() {
    reload->Raise();
}

}  // namespace game

IMMUNE_REGISTER(game::UIPauseMenuReload) {
    type.Field("reload", &game::UIPauseMenuReload::reload)
        .Handler("Reload", &game::UIPauseMenuReload::Reload);
}
