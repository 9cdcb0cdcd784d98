/*
 * Lays Poisson spots on a flat strip as long as the track and two bands wide, then bends that
 * strip onto the track: x becomes distance along the centre line, y the side and the offset from
 * it. The random stream is seeded from the level's name before the first draw. Spots, picks, turns
 * and scales all draw from it in turn, so an added or reordered draw changes the layout after it.
 */
#include "game/presentation/decor_scatter.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "game/track/track_info.h"
#include "game/utility/poisson_disc_sampling.h"
#include "game/utility/scene_utilities.h"

#include <algorithm>
#include <span>

IMMUNE_REGISTER(game::DecorScatter) {
    type.Field("currentLevelObject", &game::DecorScatter::currentLevelObject)
        .Field("decor", &game::DecorScatter::decor)
        .Field("spacing", &game::DecorScatter::spacing)
        .Field("roadHalfWidth", &game::DecorScatter::roadHalfWidth)
        .Field("bandWidth", &game::DecorScatter::bandWidth)
        .Field("drop", &game::DecorScatter::drop)
        .Field("samplesBeforeRejection", &game::DecorScatter::samplesBeforeRejection)
        .Handler("OnLevelLoaded", &game::DecorScatter::OnLevelLoaded);
}

namespace game {

uint32_t DecorScatter::SeedOf(const std::string& levelName) {
    // FNV-1a: the same name gives the same seed on every platform.
    uint32_t h = 2166136261u;
    // The unsigned char keeps bytes above 127 from being sign-extended into the hash, and the
    // unsigned product wraps modulo 2^32. An empty name gives the starting constant.
    for (unsigned char c : levelName) h = (h ^ c) * 16777619u;
    return h;
}

void DecorScatter::OnLevelLoaded() {
    engine::Object& level = *currentLevelObject->Value();
    auto* info = level.GetComponentInChildren<TrackInfo>();
    if (!info) {
        engine::LogWarning("DecorScatter on {}: the level {} has no track; no decor placed",
                           object().Path(), level.name);
        return;
    }
    if (decor.empty()) return;
    Track& track = info->Track;
    // Built before the length is read and distances are turned into times; a table that is already
    // there is kept.
    if (track.GetLUT().empty()) track.EvaluateParameters(32, true);
    const float length = track.Length();
    // Written as a negation so that a NaN length is turned away along with zero and negative ones.
    if (!(length > 0.f)) return;
    const engine::Transform& trackSpace = info->transform();
    // The end of the table names the last segment's end, which EvaluateTime does not take.
    const float lastTime = float(track.SegmentCount()) - 1e-4f;
    auto pointAt = [&](float distance) {
        const float t =
            std::min(track.GetTimeFromDistance(std::clamp(distance, 0.f, length)), lastTime);
        return trackSpace.TransformPoint(track.EvaluateTime(t));
    };

    engine::Object& holder = world().CreateObject("ScatteredDecor", &level);
    engine::Random& random = world().random();
    const engine::RandomScope seeded(random, SeedOf(SceneUtilities::GetNameWithoutClone(level)));
    const auto spots = PoissonDiscSampling::GeneratePoints(
        random, spacing, {length, 2.f * bandWidth}, samplesBeforeRejection);
    const std::span<const engine::Ref<engine::Object>> choices(decor);
    for (const engine::vec2 spot : spots) {
        const engine::vec3 centre = pointAt(spot.x);
        // Half a unit to each side gives the direction by central difference. At the ends pointAt
        // clamps, so one of the two points is the spot itself and the direction becomes one-sided.
        // Height is dropped to keep the sideways offset level on slopes.
        const engine::vec3 ahead = pointAt(spot.x + 0.5f);
        const engine::vec3 behind = pointAt(spot.x - 0.5f);
        const engine::vec3 forward =
            engine::Normalize(engine::vec3(ahead.x - behind.x, 0.f, ahead.z - behind.z));
        const engine::vec3 right(forward.z, 0.f, -forward.x);
        // With a half width of 4 and bands of 10, y = 3 lands at -7 (left) and y = 13 at +7
        // (right).
        const float side =
            spot.y < bandWidth ? -(roadHalfWidth + spot.y) : roadHalfWidth + spot.y - bandWidth;
        const engine::Ref<engine::Object>* pick = SceneUtilities::RandomElement(random, choices);
        // An empty entry leaves its spot bare, though its pick has already been drawn.
        if (!pick || !*pick) continue;
        engine::Object& piece = world().Instantiate(pick->Require(), &holder);
        piece.transform.SetPosition(centre + right * side - engine::vec3(0.f, drop, 0.f));
        piece.transform.SetRotation(engine::AngleAxis(random.Range(0.f, 360.f), engine::kUp));
        const float scale = random.Range(0.8f, 1.25f);
        piece.transform.SetLocalScale(piece.transform.LocalScale() * scale);
    }
}

}  // namespace game
