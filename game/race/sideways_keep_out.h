#pragma once
// Keeps a rival from running through another runner: whenever another runner is beside it along
// the track and nearer sideways than the clearance, it steps aside, away from the other runner,
// at its own sideways speed. Rivals make room for each other (each takes half of the step) and
// for the player's runner (all of it); the player's runner is never moved. On the body that
// carries the rival's sideways mover, whose offset it shifts; it goes on working after the
// rival's finish, so that rivals stopping on the line stand side by side.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/limited.h"
#include "engine/data/positive.h"
#include "engine/data/type_registry.h"
#include "game/race/horizontal_movment.h"

#include <vector>

namespace game {

class SidewaysKeepOut : public engine::Component {
  public:
    // Runs after the sideways movers, so that it sees where every runner stands this frame.
    static constexpr int kAfterMoversOrder = 10;

    // The least sideways distance between two runners level with each other, in world units.
    engine::Limited<float, engine::Positive> clearance = 1.f;
    // How far ahead and behind along the track another runner counts as level with this one.
    engine::Limited<float, engine::Positive> reach = 2.f;
    // Sideways units per second at which this runner steps aside.
    engine::Limited<float, engine::Positive> yieldSpeed = 5.f;
    // For a rival that does not steer: once nobody is in its way it goes back, at the same
    // speed, to the lane it started in (its mover's startOffset).
    bool keepsLane = false;

    void Awake() override;
    void Update() override;

    // Finds the level's runners, tagged "Player" and "Enemy".
    void OnLevelLoaded();

  private:
    struct Other {
        engine::Ref<engine::Object> body;
        bool yieldsToo = false;  // a rival: it steps aside as well
    };
    struct Wanted {
        float aside = 0.f;       // the step out of the others' way, before the speed limit
        bool laneTaken = false;  // another runner is in the way of the start lane
    };
    Wanted WantedStep() const;

    HorizontalMovment* _mover = nullptr;
    std::vector<Other> _others;

    IMMUNE_REFLECT(SidewaysKeepOut);
};

}  // namespace game
