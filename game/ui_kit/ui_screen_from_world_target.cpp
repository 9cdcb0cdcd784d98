/*
 * Places a UI element over a followed object by projecting a world point to pixels and converting
 * it to canvas units. Start fills in the references that were left unset, and LateUpdate does the
 * projection anew each time from the target's current position. The two setters merely swap the
 * target, so their effect shows at the next LateUpdate.
 */
#include "game/ui_kit/ui_screen_from_world_target.h"

#include "engine/core/world.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(game::UIScreenFromWorldTarget) {
    type.Field("target", &game::UIScreenFromWorldTarget::target)
        .Field("worldOffset", &game::UIScreenFromWorldTarget::worldOffset)
        .Field("screenOffset", &game::UIScreenFromWorldTarget::screenOffset)
        .Field("rect", &game::UIScreenFromWorldTarget::rect)
        .Field("canvas", &game::UIScreenFromWorldTarget::canvas)
        .Field("img", &game::UIScreenFromWorldTarget::img);
}

namespace game {

void UIScreenFromWorldTarget::Start() {
    cam = engine::Camera::Main(world());
    // References set in the data win; the object is searched only for those left empty.
    if (!rect) rect = object().GetComponent<engine::RectTransform>();
    if (!canvas) canvas = object().GetComponentInParent<engine::Canvas>();
}

void UIScreenFromWorldTarget::LateUpdate() {
    engine::Object* followed = target.Get();
    engine::RectTransform* element = rect.Get();
    engine::Canvas* on = canvas.Get();
    // Without a target, canvas or rect the element keeps its last position; it is not hidden.
    if (!followed || !on || !element) return;
    // A scene whose camera comes after this element's start still gets it.
    if (!cam) cam = engine::Camera::Main(world());
    engine::Camera* view = cam.Get();
    if (!view) return;
    const engine::vec3 screen =
        view->WorldToScreenPoint(followed->transform.Position() + worldOffset);
    // Half the view size is subtracted to move the origin to the centre of the screen.
    const engine::vec2 half = view->PixelSize() * 0.5f;
    const float scale = on->ScaleFactor();
    // For a 1920 by 1080 view at scale 2, the pixel (1160, 640) gives (100, 50). The screen offset
    // is added after the division, so it does not change with the canvas scale.
    element->anchoredPosition = engine::vec2((screen.x - half.x) / scale + screenOffset.x,
                                             (screen.y - half.y) / scale + screenOffset.y);
}

void UIScreenFromWorldTarget::SetTargetObject(engine::Object* targetObject) {
    target = targetObject;
}

void UIScreenFromWorldTarget::SetTargetTransform(engine::Transform* targetTransform) {
    // The object is stored, not the transform; null clears the target and so stops the following.
    target = targetTransform ? &targetTransform->object() : nullptr;
}

}  // namespace game
