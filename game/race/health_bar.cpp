#include "game/race/health_bar.h"

#include "engine/data/codec.h"
#include "engine/tween/tweens.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace game {

namespace {
constexpr float kStepSeconds = 0.3f;
}  // namespace

void HealthBar::OnLevelLoad() {
    engine::Image& image = *fillImage;
    const engine::ObjectList& pickups = *allObstacles;
    currentLevel = 0;
    maxLevels = int(std::count_if(pickups.begin(), pickups.end(), [](const auto& pickup) {
        return pickup && pickup->tag == "Health";
    }));
    // A fill still running from the last level must not overwrite the empty bar.
    _fill.Kill();
    image.fillAmount = 0.f;
}

void HealthBar::OnLevelChanged() {
    fillImage.Require();
    // The pickups are the divisor: without one the bar has nothing to count.
    if (maxLevels <= 0) throw std::domain_error("the level has no \"Health\" pickup");
    // Saturates: a count authored at the top of int must not overflow.
    if (currentLevel < std::numeric_limits<int>::max()) currentLevel += 1;
    _fill.Kill();
    // The image clamps: steps beyond the level's pickups (respawned ones) keep the bar full.
    _fill = engine::Tweens::Float(
        *this, [image = fillImage] { return float(image->fillAmount); },
        [image = fillImage](float v) { image->fillAmount = v; },
        float(currentLevel) / float(maxLevels), kStepSeconds);
}

}  // namespace game

IMMUNE_REGISTER(game::HealthBar) {
    type.Field("fillImage", &game::HealthBar::fillImage)
        .Field("currentLevel", &game::HealthBar::currentLevel)
        .Field("maxLevels", &game::HealthBar::maxLevels)
        .Field("allObstacles", &game::HealthBar::allObstacles)
        .Handler("OnLevelLoad", &game::HealthBar::OnLevelLoad)
        .Handler("OnLevelChanged", &game::HealthBar::OnLevelChanged);
}
