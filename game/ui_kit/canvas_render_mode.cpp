/*
 * Switches the canvas to camera space on Awake, using the main camera found at that moment; a
 * later change of camera is not picked up here.
 */
#include "game/ui_kit/canvas_render_mode.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

IMMUNE_REGISTER(game::CanvasRenderMode) {}

namespace game {

void CanvasRenderMode::Awake() {
    _canvas = object().GetComponent<engine::Canvas>();
    engine::Canvas& canvas = _canvas.Require();
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = engine::Camera::Main(world());
}

}  // namespace game
