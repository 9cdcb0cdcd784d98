/*
 * Each frame one input step, shared or per-runner, is added to a stored offset, and MoveTo clamps
 * the sum and writes it to the local position. Nudge takes the same path from outside. Movement is
 * switched by the handlers: a level load stops it and places the body, the game start allows it,
 * and a win stops it and hands the position to a tween.
 */
#include "game/race/horizontal_movment.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/tween/tweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace game {

namespace {
constexpr float kRecentreSeconds = 0.1f;
}  // namespace

// std::clamp in MoveTo needs its lower bound not above its upper one, so bounds of 2 and -2 are
// swapped to -2 and 2.
void HorizontalMovment::OnValidate() {
    if (minRotation <= maxRotation) return;
    engine::LogWarning("{}: minRotation {} is above maxRotation {}; using them the other way round",
                       object().Path(), minRotation, maxRotation);
    std::swap(minRotation, maxRotation);
}

void HorizontalMovment::Update() {
    // A paused game holds still, even while a finger drags across the pause panel.
    if (!_allowMove || world().time.deltaTime <= 0.f) return;
    const float step = useInstancer ? horizontalInstancer->Value() : horizontal->Value();
    // A broken step would stick in the offset for the rest of the race.
    if (!std::isfinite(step))
        throw std::invalid_argument(fmt::format("sideways step {} is not a number", step));
    MoveTo(_horizontalPosition + step);
}

void HorizontalMovment::Nudge(float by) {
    if (!_allowMove || !std::isfinite(by)) return;
    MoveTo(_horizontalPosition + by);
}

void HorizontalMovment::MoveTo(float offset) {
    // The clamped value is what gets stored, so pushing against a bound builds up no excess: 2.5
    // plus 0.3 stops at 2.6, and a step of -0.1 then moves the body at once.
    _horizontalPosition = std::clamp(offset, minRotation, maxRotation);
    transform().SetLocalPosition({_horizontalPosition, 0.f, 0.f});
}

void HorizontalMovment::OnLevelLoaded() {
    _allowMove = false;
    // A glide still running from the last win would pull the body off its start lane.
    _recentre.Kill();
    MoveTo(startOffset);
}

void HorizontalMovment::OnGameStarted() {
    _allowMove = true;
}

void HorizontalMovment::OnLevelWin() {
    // The glide leaves _horizontalPosition alone, so a later MoveTo would put the old offset back
    // over it.
    _allowMove = false;
    _recentre = engine::Tweens::LocalMove(object(), engine::vec3(0.f), kRecentreSeconds);
}

}  // namespace game

IMMUNE_REGISTER(game::HorizontalMovment) {
    type.Field("horizontal", &game::HorizontalMovment::horizontal)
        .Field("horizontalInstancer", &game::HorizontalMovment::horizontalInstancer)
        .Field("useInstancer", &game::HorizontalMovment::useInstancer)
        .Field("minRotation", &game::HorizontalMovment::minRotation)
        .Field("maxRotation", &game::HorizontalMovment::maxRotation)
        .Field("startOffset", &game::HorizontalMovment::startOffset)
        .Handler("OnLevelLoaded", &game::HorizontalMovment::OnLevelLoaded)
        .Handler("OnGameStarted", &game::HorizontalMovment::OnGameStarted)
        .Handler("OnLevelWin", &game::HorizontalMovment::OnLevelWin);
}
