/*
 * Ties a follower to the track of the level that has just loaded. Loading runs OnLevelLoaded,
 * which drops the old binding, finds the holder by its tag and binds to it; from then on Move
 * passes each distance to Follow, with a blend factor worked out from the frame time.
 */
#include "game/track/track_follow.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "game/track/track_types.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr const char* kTrackTag = "Track";

game::TrackInfo& FindTrackHolder(const engine::World& world) {
    engine::Object* holder = world.FindWithTag(kTrackTag);
    if (!holder) {
        throw engine::MissingReferenceError(
            fmt::format("no active object tagged \"{}\"", kTrackTag));
    }
    auto* info = holder->GetComponent<game::TrackInfo>();
    if (!info) {
        throw engine::MissingReferenceError(
            fmt::format("'{}' is tagged \"{}\" but has no TrackInfo", holder->Path(), kTrackTag));
    }
    return *info;
}

}  // namespace

void TrackFollow::OnLevelLoaded() {
    // The lookup below throws when the tag or the component is missing, so the old binding has to
    // go first.
    Unbind();
    game::TrackInfo& holder = FindTrackHolder(world());
    TrackInfo = &holder;
    Bind(holder);
}

void TrackFollow::Move(float distance) {
    // A lookSpeed of 5 and a 0.02 s frame give a blend of 0.1; a long frame is capped at 1.
    Follow(distance, engine::Clamp01(lookSpeed * world().time.deltaTime));
}

}  // namespace game

IMMUNE_REGISTER(game::TrackFollow) {
    type.Field("TrackInfo", &game::TrackFollow::TrackInfo)
        .Field("Behaviour", &game::TrackFollow::Behaviour)
        .Field("LookForward", &game::TrackFollow::LookForward)
        .Field("SnapToCurve", &game::TrackFollow::SnapToCurve)
        .Field("allowHorizontal", &game::TrackFollow::allowHorizontal)
        .Field("Rotation", &game::TrackFollow::Rotation)
        .Field("lookSpeed", &game::TrackFollow::lookSpeed)
        .Field("_dist", &game::TrackFollow::_dist)
        .Handler("OnLevelLoaded", &game::TrackFollow::OnLevelLoaded);
}
