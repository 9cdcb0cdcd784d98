#pragma once
// Components of the track authoring tools. They carry no data and do nothing in the game; levels
// keep them so that the tools can rebuild the road mesh and the objects placed along the track.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"

namespace game {

// Builds the road mesh from a ProfileShape; sits next to a mesh filter and a mesh renderer.
class TrackBuilder : public engine::Component {
    IMMUNE_REFLECT(TrackBuilder);
};

// Attaches objects to the track while editing; sits next to a TrackBuilder.
class TrackAttach : public engine::Component {
    IMMUNE_REFLECT(TrackAttach);
};

// Distributes objects along the track; sits next to a TrackBuilder.
class TrackDistribute : public engine::Component {
    IMMUNE_REFLECT(TrackDistribute);
};

}  // namespace game
