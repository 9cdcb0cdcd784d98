/*
 * Fills a text label with a prefix and the current level number on request, and empties it again
 * at the end of a level if the data asks for that. Nothing runs per frame: both methods are
 * handlers that other objects trigger.
 */
#include "game/ui_kit/update_label_behaviour.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/data/codec.h"

namespace game {

void UpdateLabelBehaviour::ShowLabel() {
    engine::Text& text = *label;
    // A missing number is made visible in the label as well as in the log, and the call returns
    // before levelPlaying is read.
    if (!levelPlaying) {
        engine::LogError(
            "UpdateLabelBehaviour on {}: connect the SharedInt levelPlaying on the LevelLabel "
            "object",
            object().Path());
        text.text = "Error:nullRef";
        return;
    }
    // The space is written even after an empty prefix.
    text.text = prependLabel + " " + std::to_string(levelPlaying->Value());
}

void UpdateLabelBehaviour::HideLabel() {
    // Only the text is cleared and the object stays active, so a later ShowLabel brings the label
    // back.
    if (isToHideAtLevelEnd->Value()) label->text.clear();
}

}  // namespace game

IMMUNE_REGISTER(game::UpdateLabelBehaviour) {
    type.Field("prependLabel", &game::UpdateLabelBehaviour::prependLabel)
        .Field("label", &game::UpdateLabelBehaviour::label)
        .Field("isToHideAtLevelEnd", &game::UpdateLabelBehaviour::isToHideAtLevelEnd)
        .Field("levelPlaying", &game::UpdateLabelBehaviour::levelPlaying)
        .Handler("ShowLabel", &game::UpdateLabelBehaviour::ShowLabel)
        .Handler("HideLabel", &game::UpdateLabelBehaviour::HideLabel);
}
