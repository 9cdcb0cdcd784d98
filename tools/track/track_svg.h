#pragma once
// Top view (x right, z up the page) of a track as SVG, in the segment colours of TBColors:
// segments, anchors with their numbers, control points with their handle lines, and an
// optional selected segment drawn in its selected colour.

#include "game/track/track.h"

#include <optional>
#include <string>

namespace game {

std::string RenderTrackSvg(const Track& track, std::optional<int> selected);

}  // namespace game
