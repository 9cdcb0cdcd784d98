/*
 * Picks a segment's colour: the active flag chooses the pair, selection the brighter entry.
 */
#include "game/track/tb_colors.h"

namespace game {

engine::vec4 TBColors::GetSegmentColor(bool active, bool selected) {
    if (active) return selected ? ActiveSegmentSelected : ActiveSegment;
    return selected ? InactiveSegmentSelected : InactiveSegment;
}

}  // namespace game
