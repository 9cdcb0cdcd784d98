/*
 * Turns three level events into progression reports. Each handler only picks a status; Send looks
 * up the analytics service, builds the level's name from the shared level number and passes both
 * on. The number is read at the moment of sending, so a report carries whatever value CurrentLevel
 * holds when its handler runs.
 */
#include "game/flow/vantor_adapter.h"

#include "engine/core/world.h"
#include "engine/data/codec.h"

#include <fmt/format.h>

namespace game {

void VantorAdapter::Vantor_LevelStart() {
    Send(engine::ProgressionStatus::Start);
}

void VantorAdapter::Vantor_LevelComplete() {
    Send(engine::ProgressionStatus::Complete);
}

void VantorAdapter::Vantor_LevelFail() {
    Send(engine::ProgressionStatus::Fail);
}

engine::Analytics* VantorAdapter::VantorInstance() const {
    return world().analytics();
}

std::string VantorAdapter::GetLevelProgressionString() const {
    // Pads to at least three digits without cutting longer numbers: 7 gives "Level 007", 1000
    // gives "Level 1000".
    return fmt::format("{}{:03d}", prefix, CurrentLevel->Value());
}

void VantorAdapter::Send(engine::ProgressionStatus status) const {
    engine::Analytics* vantor = VantorInstance();
    // Returns before the name is built, so CurrentLevel is not read while analytics is off.
    if (!vantor) return;
    vantor->TrackProgression(status, GetLevelProgressionString(), 0);
}

}  // namespace game

IMMUNE_REGISTER(game::VantorAdapter) {
    type.Field("CurrentLevel", &game::VantorAdapter::CurrentLevel)
        .Handler("Vantor_LevelStart", &game::VantorAdapter::Vantor_LevelStart)
        .Handler("Vantor_LevelComplete", &game::VantorAdapter::Vantor_LevelComplete)
        .Handler("Vantor_LevelFail", &game::VantorAdapter::Vantor_LevelFail);
}
