/*
 * Shifts this body's sideways offset to open a gap to other runners. OnLevelLoaded collects their
 * bodies, WantedStep measures each one along the parent's forward and right axes and sums the
 * steps away from them, and Update limits that sum by speed and hands it to the mover as one
 * nudge.
 */
#include "game/race/sideways_keep_out.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

#include <algorithm>
#include <cmath>

namespace game {

void SidewaysKeepOut::Awake() {
    _mover = object().GetComponent<HorizontalMovment>();
    if (!_mover)
        throw engine::MissingReferenceError("no HorizontalMovment on '" + object().Path() +
                                            "' to keep out of other runners with");
}

void SidewaysKeepOut::OnLevelLoaded() {
    _others.clear();
    for (const char* tag : {"Player", "Enemy"}) {
        for (engine::Object* runner : world().FindAllWithTag(tag)) {
            auto* mover = runner->GetComponentInChildren<HorizontalMovment>();
            // The tag may sit above the body that carries the mover, so this runner recognises
            // itself by the mover's object.
            if (!mover || &mover->object() == &object()) continue;
            const bool yields = mover->object().GetComponent<SidewaysKeepOut>() != nullptr;
            _others.push_back({&mover->object(), yields});
        }
    }
}

SidewaysKeepOut::Wanted SidewaysKeepOut::WantedStep() const {
    Wanted wanted;
    // Without a parent there are no axes to measure along, so nobody counts as in the way.
    const engine::Object* root = object().Parent();
    if (!root) return wanted;
    const engine::vec3 forward = root->transform.Forward();
    const engine::vec3 right = root->transform.Right();
    const engine::vec3 here = transform().Position();
    const float toLane = _mover->startOffset - _mover->Offset();
    for (const Other& other : _others) {
        const engine::Object* body = other.body.Get();
        if (!body || !body->ActiveInHierarchy()) continue;
        const engine::vec3 apart = body->transform.Position() - here;
        if (std::abs(glm::dot(apart, forward)) > reach) continue;
        const float side = glm::dot(apart, right);
        // Checked even for runners that do not overlap now: at offset 1.5 with startOffset 0,
        // toLane is -1.5, so a runner at side -1.2 is 0.3 from the lane and blocks it under a
        // clearance of 1.
        wanted.laneTaken = wanted.laneTaken || std::abs(side - toLane) < clearance;
        const float overlap = clearance - std::abs(side);
        if (overlap <= 0.f) continue;
        // Away from the other runner; from one standing exactly in line, toward the wider side.
        const float away = side > 0.f   ? -1.f
                           : side < 0.f ? 1.f
                                        : (_mover->Offset() > 0.f ? -1.f : 1.f);
        // With clearance 1 and a runner at side 0.4, the overlap is 0.6 and the step -0.6, or -0.3
        // if the other yields too, the two halves making up the whole. Steps from runners on
        // opposite sides can cancel out.
        wanted.aside += away * overlap * (other.yieldsToo ? 0.5f : 1.f);
    }
    return wanted;
}

void SidewaysKeepOut::Update() {
    const float limit = yieldSpeed * world().time.deltaTime;
    // Also keeps the bounds passed to std::clamp in order, which a negative limit would reverse.
    if (!_mover || limit <= 0.f) return;
    const Wanted wanted = WantedStep();
    float step = wanted.aside;
    // Back to the lane only once the lane is free, or it would step in and out of the way.
    if (step == 0.f && keepsLane && !wanted.laneTaken)
        step = _mover->startOffset - _mover->Offset();
    // At yieldSpeed 5 and a 0.02 s frame the limit is 0.1, so a wanted -0.3 becomes -0.1 and the
    // rest is measured afresh next frame.
    step = std::clamp(step, -limit, limit);
    if (step != 0.f) _mover->Nudge(step);
}

}  // namespace game

IMMUNE_REGISTER(game::SidewaysKeepOut) {
    type.ExecutionOrder(game::SidewaysKeepOut::kAfterMoversOrder)
        .Field("clearance", &game::SidewaysKeepOut::clearance)
        .Field("reach", &game::SidewaysKeepOut::reach)
        .Field("yieldSpeed", &game::SidewaysKeepOut::yieldSpeed)
        .Field("keepsLane", &game::SidewaysKeepOut::keepsLane)
        .Handler("OnLevelLoaded", &game::SidewaysKeepOut::OnLevelLoaded);
}
