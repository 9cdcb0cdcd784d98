#pragma once
// Shows or hides a set of UI objects at once. Its own object is never switched off, only made
// transparent, so that the toggle stays clickable while invisible.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"

#include <vector>

namespace game {

class ToggleHideUI : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> images;
    bool state = true;

    void Toggle();
    void SetState(bool shown);

  private:
    void Apply();
    void ApplyToOwnObject();

    IMMUNE_REFLECT(ToggleHideUI);
};

}  // namespace game
