#pragma once
// The back action (Escape, a phone's back key) clicks the button on this object, as a tap
// would: the pause button opens the pause panel with it, and closes it again. A button that is
// hidden or not interactable ignores it.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/ui/button.h"

namespace game {

class BackButtonBehaviour : public engine::Component {
  public:
    void Update() override;

  private:
    engine::Ref<engine::Button> _button;

    IMMUNE_REFLECT(BackButtonBehaviour);
};

}  // namespace game
