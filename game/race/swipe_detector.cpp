/*
 * Feeds touch positions to Detect, which measures them from one start point shared by all touches,
 * so a second finger going down restarts the measurement for both.
 */
#include "game/race/swipe_detector.h"

#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/input/input.h"

#include <cmath>

IMMUNE_REGISTER(game::SwipeDetector) {
    type.Field("onSwipe", &game::SwipeDetector::onSwipe)
        .Field("detectSwipeAfterRelease", &game::SwipeDetector::detectSwipeAfterRelease)
        .Field("SWIPE_THRESHOLD", &game::SwipeDetector::SWIPE_THRESHOLD);
}

namespace game {

void SwipeDetector::Update() {
    for (const engine::Touch& touch : world().input().Touches()) {
        if (touch.phase == engine::Touch::Began)
            fingerDownPosition = touch.position;
        else if (touch.phase == engine::Touch::Moved && !detectSwipeAfterRelease)
            Detect(touch.position);
        else if (touch.phase == engine::Touch::Ended)
            Detect(touch.position);
    }
}

void SwipeDetector::Detect(engine::vec2 position) {
    const engine::vec2 d = position - fingerDownPosition;
    if (std::max(std::abs(d.x), std::abs(d.y)) <= SWIPE_THRESHOLD) return;
    // Equal axes count as horizontal: (30, 30) gives (1, 0), while (-10, 25) gives (0, 1).
    const engine::vec2 direction = std::abs(d.y) > std::abs(d.x)
                                       ? engine::vec2(0.f, d.y > 0.f ? 1.f : -1.f)
                                       : engine::vec2(d.x > 0.f ? 1.f : -1.f, 0.f);
    // Measuring on from here lets one long drag raise several swipes, and a release at this same
    // spot raises no second one.
    fingerDownPosition = position;
    onSwipe->Raise(direction);
}

}  // namespace game
