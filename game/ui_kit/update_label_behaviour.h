#pragma once
// Writes the number of the level being played into a text label, after a prefix.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/ui/text.h"
#include "engine/vars/const_value.h"
#include "engine/vars/shared_value.h"

#include <string>

namespace game {

class UpdateLabelBehaviour : public engine::Component {
  public:
    // Not refreshed on later changes of the number: call again to update.
    void ShowLabel();
    void HideLabel();

  private:
    std::string prependLabel = "level";
    engine::Ref<engine::Text> label;
    engine::AssetRef<engine::ConstBool> isToHideAtLevelEnd;
    engine::AssetRef<engine::SharedInt> levelPlaying;

    IMMUNE_REFLECT(UpdateLabelBehaviour);
};

}  // namespace game
