#pragma once
// Frames a shot's look-at point in the part of the screen an end card leaves free: left of the
// card or above it, whichever shows the subject larger, with the view widened where even that
// part is too small for it. While no card is shown the shot is left as it is. It eases from one
// framing to the next, so the view makes room as the card comes in.

#include "engine/camera_rig/camera_rig_extension.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/data/limited.h"
#include "engine/data/positive.h"
#include "engine/data/type_registry.h"

#include <optional>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class FrameBesideCard : public engine::CameraRigExtension {
  public:
    // The end cards (objects with a RectTransform); the first one shown is framed around.
    std::vector<engine::Ref<engine::Object>> cards;
    // Width and height, in world units, kept clear of the card around the look-at point: the
    // runner and the badge over it.
    engine::vec2 subjectSize{1.f, 2.6f};
    // Seconds to close most of the way (about two thirds) to a new framing.
    engine::Limited<float, engine::Positive> easeSeconds = 0.25f;

    void PostStage(engine::VirtualCamera& camera, engine::CameraStage stage,
                   engine::CameraState& state, float deltaTime) override;

  private:
    // Where the look-at point goes (fractions of the screen from the lower left) and how much
    // wider than the camera's own the vertical view is (a ratio of half-angle tangents).
    struct Framing {
        engine::vec2 centre{0.5f};
        float widen = 1.f;
    };
    std::optional<Framing> BesideShownCard(float distance, float ownTan, float aspect) const;

    Framing _framing;

    IMMUNE_REFLECT(FrameBesideCard);
};

}  // namespace game
