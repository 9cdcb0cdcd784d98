#pragma once
// Scene-data names of the track library's enumerations, in value order.

#include "engine/data/codec.h"
#include "game/track/follow_behaviour.h"
#include "game/track/material_viz.h"

IMMUNE_ENUM(game::FollowBehaviour, "Clamp", "Warp");
IMMUNE_ENUM(game::MaterialViz, "None", "UV", "Normal", "Checker");
