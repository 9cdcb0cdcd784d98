#pragma once
// Lookups in an arc-length table (rows in increasing time order).
//
// Distance -> time: the first interval i with Distance[i] <= dx <= Distance[i+1] is interpolated
// linearly. A distance no interval holds is clamped to the table: above the last distance it
// gives the last row's time, below the start the first row's time; NaN gives NaN. An interval of
// zero width gives its start time instead of 0/0. An empty table throws std::out_of_range.
// Time -> distance mirrors this with the columns swapped.

#include "game/track/lut_element.h"

#include <span>

namespace game {

// The reference: a scan from the start, first match wins.
float TimeFromDistanceLinear(std::span<const LUTElement> lut, float dx);
// Binary search with exactly the result of TimeFromDistanceLinear, for tables whose distances
// never decrease (see DistancesAscending).
float TimeFromDistanceAscending(std::span<const LUTElement> lut, float dx);
// True when every distance is <= the next one (false when a NaN is involved).
bool DistancesAscending(std::span<const LUTElement> lut);

float DistanceFromTimeLinear(std::span<const LUTElement> lut, float tx);

}  // namespace game
