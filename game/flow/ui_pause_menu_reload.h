#pragma once
// The pause menu's reload button: asks for the current level again.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/vars/signal.h"

namespace game {

class UIPauseMenuReload : public engine::Component {
  public:
    engine::AssetRef<engine::Signal> reload;

    void Reload();

  private:
    IMMUNE_REFLECT(UIPauseMenuReload);
};

}  // namespace game
