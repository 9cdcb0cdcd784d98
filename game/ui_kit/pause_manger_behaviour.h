#pragma once
// The pause button and the two settings switches: opening and closing the pause panel, and the
// audio and vibration switches loaded from the settings store at creation and written back by
// Save.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/ui/image.h"
#include "engine/vars/const_value.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

#include <string>

namespace game {

class PauseMangerBehaviour : public engine::Component {
  public:
    static constexpr const char* kAudioKey = "audioON";
    static constexpr const char* kVibrationKey = "vibrationON";

    engine::AssetRef<engine::Signal> onOpenPanel;
    engine::AssetRef<engine::Signal> onClosePanel;
    engine::AssetRef<engine::SharedBool> isOpen;
    engine::AssetRef<engine::SharedBool> AudioStatus;
    engine::AssetRef<engine::SharedBool> VibrationStatus;
    engine::AssetRef<engine::ConstBool> isToHideOnEndScreen;
    std::string spritePauseUp;
    std::string spritePauseDown;
    engine::Ref<engine::Image> imageButtonPause;

    void Awake() override;

    void ClickedPauseButton();
    const std::string& GetPauseButtonSprite() const;
    void HideOnEndScreen();
    void Save();

  private:
    IMMUNE_REFLECT(PauseMangerBehaviour);
};

}  // namespace game
