/*
 * Ties the shared follower to the track in its TrackInfo field. Start has to run before Move,
 * which throws while no track is bound.
 */
#include "game/track/library_track_follow.h"

#include "engine/data/codec.h"
#include "game/track/track_types.h"

namespace game::library {

void TrackFollow::Start() {
    Bind(*TrackInfo);
}

void TrackFollow::Move(float distance) {
    Follow(distance, 1.f);
}

}  // namespace game::library

// Only the settings are registered; the distance and the track in use come from Start.
IMMUNE_REGISTER_NAMED(game::library::TrackFollow, "LibraryTrackFollow") {
    type.Field("TrackInfo", &game::library::TrackFollow::TrackInfo)
        .Field("Behaviour", &game::library::TrackFollow::Behaviour)
        .Field("LookForward", &game::library::TrackFollow::LookForward)
        .Field("SnapToCurve", &game::library::TrackFollow::SnapToCurve)
        .Field("Rotation", &game::library::TrackFollow::Rotation);
}
