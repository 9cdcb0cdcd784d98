/*
 * Corrects a shot once its aim is known. The first shown card yields a wanted framing, or the
 * default centred one if there is none; the stored framing eases toward it, and the camera is then
 * turned and widened to match the eased values, not the wanted ones. Sizes are compared as
 * half-angle tangents, which are proportional to the extent seen at a given depth.
 */
#include "game/presentation/frame_beside_card.h"

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/presentation/camera_auto_fov.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

struct Area {
    engine::vec2 min, max;  // fractions of the screen
};

// The camera's own field of view, as the screen fit sets it (the camera's field holds what the
// live shot wrote last).
float OwnFieldOfView(const engine::Camera& main) {
    if (const auto* fit = main.object().GetComponent<CameraAutoFOV>())
        return fit->FittedFieldOfView(main.Aspect());
    return main.fieldOfView;
}

}  // namespace

// Empty when no card is shown or the shown one leaves no room. Only the first usable card counts:
// the function returns after it even if neither area fits.
std::optional<FrameBesideCard::Framing> FrameBesideCard::BesideShownCard(float distance,
                                                                         float ownTan,
                                                                         float aspect) const {
    for (const engine::Ref<engine::Object>& card : cards) {
        const engine::Object* shown = card.Get();
        if (!shown || !shown->ActiveInHierarchy()) continue;
        const auto* rect = shown->GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
        if (!canvas) continue;
        const engine::vec2 size = canvas->Size();
        // The card's rectangle is divided by this size below.
        if (size.x <= 0.f || size.y <= 0.f) continue;
        const engine::Rect r = rect->CanvasRect();
        const engine::vec2 cardMin = r.min / size, cardMax = (r.min + r.size) / size;
        // A card over x 0.6 to 1 and y 0 to 0.7 leaves a left area 0.6 wide at full height and a
        // top area 0.3 high at full width; they overlap in the corner.
        const std::array<Area, 2> free = {{{{0.f, 0.f}, {cardMin.x, 1.f}},    // left of it
                                           {{0.f, cardMax.y}, {1.f, 1.f}}}};  // above it
        std::optional<Framing> best;
        float bestTan = 0.f;
        for (const Area& area : free) {
            const engine::vec2 extent = area.max - area.min;
            if (extent.x <= 0.f || extent.y <= 0.f) continue;
            // The half-angle tangent at which the subject just fills the area.
            const float tan = std::max(subjectSize.y / (2.f * distance * extent.y),
                                       subjectSize.x / (2.f * distance * extent.x * aspect));
            // The smaller tangent shows the subject larger; on a tie the left area stays.
            if (best && tan >= bestTan) continue;
            bestTan = tan;
            // The floor of 1 means the view is widened for a large subject but never narrowed for
            // a small one.
            best = Framing{(area.min + area.max) * 0.5f, std::max(1.f, tan / ownTan)};
        }
        return best;
    }
    return std::nullopt;
}

void FrameBesideCard::PostStage(engine::VirtualCamera& camera, engine::CameraStage stage,
                                engine::CameraState& state, float deltaTime) {
    if (stage != engine::CameraStage::Aim) return;
    const engine::Object* target = camera.LookAtTarget();
    const engine::Camera* main = engine::Camera::Main(world());
    if (!target || !main) return;
    const engine::Transform& t = target->transform;
    const engine::vec3 point = t.Position() + t.Rotation() * camera.lookAtOffset;
    const engine::vec3 forward = state.rawOrientation * engine::kForward;
    // Depth along the view axis rather than straight-line distance, since size on screen depends
    // on depth. A point at or behind the camera has no usable tangent and ends the correction.
    const float distance = glm::dot(point - state.rawPosition, forward);
    if (distance <= 0.01f) return;
    const float aspect = main->Aspect();
    const float ownTan = std::tan(glm::radians(OwnFieldOfView(*main)) * 0.5f);

    const Framing wanted = BesideShownCard(distance, ownTan, aspect).value_or(Framing{});
    // Exponential easing closes the same share over the same time at any frame rate: 0.25 s at the
    // default closes 63 percent. A negative delta counts as 0 and holds the framing.
    const float k = 1.f - std::exp(-std::max(deltaTime, 0.f) / float(easeSeconds));
    _framing.centre += (wanted.centre - _framing.centre) * k;
    _framing.widen += (wanted.widen - _framing.widen) * k;

    // Turn the camera so that the point lands on the framing's centre: aim at a point as far
    // beside it as the centre is from the middle of the screen.
    const float tanV = ownTan * _framing.widen, tanH = tanV * aspect;
    // A centre at x = 0.3 gives -0.4, so the aim moves right of the point and the point appears
    // left of the middle.
    const engine::vec2 ndc = _framing.centre * 2.f - 1.f;
    const engine::vec3 aim = point -
                             state.rawOrientation * engine::kRight * (ndc.x * distance * tanH) -
                             state.rawOrientation * engine::kUp * (ndc.y * distance * tanV);
    state.rawOrientation = engine::LookRotation(aim - state.rawPosition, engine::kUp);
    // The easing only approaches 1, so this tolerance hands the field of view back to the shot.
    if (_framing.widen > 1.0001f) state.SetFieldOfView(glm::degrees(2.f * std::atan(tanV)));
}

}  // namespace game

IMMUNE_REGISTER(game::FrameBesideCard) {
    type.Base<engine::CameraRigExtension>()
        .Field("cards", &game::FrameBesideCard::cards)
        .Field("subjectSize", &game::FrameBesideCard::subjectSize)
        .Field("easeSeconds", &game::FrameBesideCard::easeSeconds);
}
