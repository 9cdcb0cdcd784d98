/*
 * Looks up the current level's index in the list of tutorial levels and raises one of two signals
 * to match.
 */
#include "game/ui_kit/tutorial_level_signals.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(game::TutorialLevelSignals) {
    type.Field("currentLevel", &game::TutorialLevelSignals::currentLevel)
        .Field("tutorialLevels", &game::TutorialLevelSignals::tutorialLevels)
        .Field("onTutorialLevel", &game::TutorialLevelSignals::onTutorialLevel)
        .Field("onOtherLevel", &game::TutorialLevelSignals::onOtherLevel)
        .Handler("OnLevelLoaded", &game::TutorialLevelSignals::OnLevelLoaded);
}

namespace game {

void TutorialLevelSignals::OnLevelLoaded() {
    // The index is read when the handler runs, so it has to be set before the level-loaded signal
    // arrives.
    const bool tutorial = tutorialLevels->Contains(currentLevel->Value());
    (tutorial ? onTutorialLevel : onOtherLevel)->Raise();
}

}  // namespace game
