/*
 * Registers the holder's track as a field of the scene data.
 */
#include "game/track/track_info.h"

#include "game/track/track_codec.h"

IMMUNE_REGISTER(game::TrackInfo) {
    type.Field("Track", &game::TrackInfo::Track);
}
