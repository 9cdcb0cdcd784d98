#pragma once

namespace game {

// What a track follower does at the ends of the track.
enum class FollowBehaviour : int {
    Clamp = 0,  // the distance stays within 0 .. track length
    Warp = 1,   // the distance wraps around the track length
};

}  // namespace game
