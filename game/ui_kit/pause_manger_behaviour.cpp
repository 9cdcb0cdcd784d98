/*
 * Toggles the pause panel, and carries the audio and vibration switches between the preferences
 * store and shared values. The switches are loaded once on Awake; later changes to them reach the
 * store only when Save is called. The open state lives in a shared value that the click handler
 * flips and the sprite choice reads.
 */
#include "game/ui_kit/pause_manger_behaviour.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/prefs/prefs.h"

// Each Raises entry describes the handler just before it; an empty list states that the handler
// raises nothing.
IMMUNE_REGISTER(game::PauseMangerBehaviour) {
    type.Field("onOpenPanel", &game::PauseMangerBehaviour::onOpenPanel)
        .Field("onClosePanel", &game::PauseMangerBehaviour::onClosePanel)
        .Field("isOpen", &game::PauseMangerBehaviour::isOpen)
        .Field("AudioStatus", &game::PauseMangerBehaviour::AudioStatus)
        .Field("VibrationStatus", &game::PauseMangerBehaviour::VibrationStatus)
        .Field("isToHideOnEndScreen", &game::PauseMangerBehaviour::isToHideOnEndScreen)
        .Field("spritePauseUp", &game::PauseMangerBehaviour::spritePauseUp)
        .Field("spritePauseDown", &game::PauseMangerBehaviour::spritePauseDown)
        .Field("imageButtonPause", &game::PauseMangerBehaviour::imageButtonPause)
        .Handler("ClickedPauseButton", &game::PauseMangerBehaviour::ClickedPauseButton)
        .Raises({"onOpenPanel", "onClosePanel"})
        .Handler("HideOnEndScreen", &game::PauseMangerBehaviour::HideOnEndScreen)
        .Raises({})
        .Handler("Save", &game::PauseMangerBehaviour::Save)
        .Raises({});
}

namespace game {

namespace {

// Absent reads as on; anything but 1 as off.
bool StoredSwitch(const engine::Prefs& prefs, const char* key) {
    return prefs.GetInt(key, 1) == 1;
}

}  // namespace

void PauseMangerBehaviour::Awake() {
    AudioStatus->SetValue(StoredSwitch(world().prefs(), kAudioKey));
    VibrationStatus->SetValue(StoredSwitch(world().prefs(), kVibrationKey));
}

// The state flips first because the sprite is chosen from it, and the signal goes last so that
// listeners find both already updated. From closed, a click sets isOpen to true, shows
// spritePauseDown and raises onOpenPanel.
void PauseMangerBehaviour::ClickedPauseButton() {
    engine::SharedBool& open = *isOpen;
    open.SetValue(!open.Value());
    imageButtonPause->sprite = GetPauseButtonSprite();
    (open.Value() ? onOpenPanel : onClosePanel)->Raise();
}

const std::string& PauseMangerBehaviour::GetPauseButtonSprite() const {
    return isOpen->Value() ? spritePauseDown : spritePauseUp;
}

// Deactivates the whole object that holds the button image, not just the image. No method here
// turns it back on.
void PauseMangerBehaviour::HideOnEndScreen() {
    if (isToHideOnEndScreen->Value()) imageButtonPause->object().SetActive(false);
}

// Both switches reach the store in one write.
void PauseMangerBehaviour::Save() {
    engine::Prefs& store = world().prefs();
    // The batch must be a named local so that it lasts until the end of the function and spans
    // both writes.
    engine::PrefsBatch together(store);
    // Stored as 1 or 0 to match StoredSwitch, which takes only 1 as on.
    store.SetInt(kAudioKey, AudioStatus->Value() ? 1 : 0);
    store.SetInt(kVibrationKey, VibrationStatus->Value() ? 1 : 0);
}

}  // namespace game
