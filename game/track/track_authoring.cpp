/*
 * Registers the authoring component types by name, with no fields.
 */
#include "game/track/track_authoring.h"

IMMUNE_REGISTER(game::TrackBuilder) {}
IMMUNE_REGISTER(game::TrackAttach) {}
IMMUNE_REGISTER(game::TrackDistribute) {}
