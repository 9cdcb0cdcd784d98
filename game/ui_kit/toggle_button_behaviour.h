#pragma once
// Turns a button into an on/off switch of a shared bool, showing the picture of its state. The
// picture follows the value: the component listens to its changes, so a switch set by anything
// (the settings loaded at start, another button) redraws at once.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/vars/shared_value.h"

#include <string>

namespace game {

class ToggleButtonBehaviour : public engine::Component {
  public:
    std::string onSprite;
    std::string offSprite;
    std::string pressedSprite;
    engine::AssetRef<engine::SharedBool> toggleVariable;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;

    void Awake() override;
    void Start() override;
    void OnValidate() override { FindReferences(); }

    void Toggle();
    void UpdateSprite();

  private:
    void FindReferences();
    void PrepareButton();

    IMMUNE_REFLECT(ToggleButtonBehaviour);
};

}  // namespace game
