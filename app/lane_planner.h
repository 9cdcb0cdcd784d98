#pragma once
// Picks the lane a runner should steer for, from the pickups ahead of it. Each candidate is
// played out frame by frame as the bot's finger would steer it: toward a first lane until the
// nearest row of pickups is passed, then on toward a second. What the body sweeps through on
// the way counts as much as what waits in a lane, so a lane change does not cut through
// viruses. Pure arithmetic: no world, no allocation once its buffers have grown.

#include <cstddef>
#include <vector>

namespace app {

class LanePlanner {
  public:
    // A pickup as the runner sees it.
    struct Pickup {
        float distance;  // along the track
        float lateral;   // off the centre line, along the track's right
        bool health;
        float backIn = 0.f;  // seconds until a taken pickup is back; 0 while it is there
    };

    // Where the runner is and what it can do.
    struct Situation {
        float travelled;  // along the track
        float lateral;    // the body's offset now
        float speed;      // track units per second
        float lookahead;  // track units the player looks ahead
        float minLane, maxLane;
    };

    // The body's sideways move in one frame while steering from `from` toward `lane`.
    static float StepToward(float from, float lane);

    // pickups: in any order; those taken count from when they are back.
    float Choose(const Situation& situation, const std::vector<Pickup>& pickups);

  private:
    // Plays frames [first, last) toward `lane` from `x`, scoring pickups not yet in `taken`.
    float Play(float& x, int first, int last, float lane, std::vector<char>& taken) const;

    Situation at_{};
    float perFrame_ = 0.f;
    std::vector<Pickup> ahead_;  // nearest first
    std::vector<float> lanes_;
    std::vector<char> takenFirst_, takenSecond_;
};

}  // namespace app
