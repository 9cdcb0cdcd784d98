/*
 * Copies two slider values into shared floats on every update and shows them as text. The forward
 * slider feeds both speed and enemy, so the two stay equal. Values flow one way, so a change made
 * to these floats elsewhere is overwritten at the next Update.
 */
#include "game/race/slider_speed.h"

#include "engine/data/codec.h"

#include <fmt/format.h>

IMMUNE_REGISTER(game::sliderSpeed) {
    type.Field("forwardSpeedText", &game::sliderSpeed::forwardSpeedText)
        .Field("horizontalSpeedText", &game::sliderSpeed::horizontalSpeedText)
        .Field("forwardSpeedSlider", &game::sliderSpeed::forwardSpeedSlider)
        .Field("horizontalSpeedSlider", &game::sliderSpeed::horizontalSpeedSlider)
        .Field("speed", &game::sliderSpeed::speed)
        .Field("enemy", &game::sliderSpeed::enemy)
        .Field("horizontalSpeed", &game::sliderSpeed::horizontalSpeed);
}

namespace game {

void sliderSpeed::Update() {
    const float forward = forwardSpeedSlider->Value();
    speed->SetValue(forward);
    enemy->SetValue(forward);
    // Reads the shared value back, so it must follow SetValue to show this update's number.
    forwardSpeedText->text = fmt::format("{}", speed->Value());
    horizontalSpeed->SetValue(horizontalSpeedSlider->Value());
    horizontalSpeedText->text = fmt::format("{}", horizontalSpeed->Value());
}

}  // namespace game
