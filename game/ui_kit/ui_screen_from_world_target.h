#pragma once
// Keeps a UI element over a point of the 3D world (a badge over a runner): after every frame's
// updates the point is projected through the main camera and the element placed there, measured
// from the centre of the screen in canvas units. The element is expected to be anchored at the
// centre of its canvas.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

class UIScreenFromWorldTarget : public engine::Component {
  public:
    // Whose transform is followed; none leaves the element where it is.
    engine::Ref<engine::Object> target;
    engine::vec3 worldOffset{0.f};
    // Canvas units; only x and y are used.
    engine::vec3 screenOffset{0.f};
    // This element and its canvas; taken from the object before the first frame when not set.
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> img;

    void Start() override;
    void LateUpdate() override;

    void SetTargetObject(engine::Object* targetObject);
    void SetTargetTransform(engine::Transform* targetTransform);

  private:
    engine::Ref<engine::Camera> cam;

    IMMUNE_REFLECT(UIScreenFromWorldTarget);
};

}  // namespace game
