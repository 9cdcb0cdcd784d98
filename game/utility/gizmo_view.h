#pragma once
// Draws the authoring guides of every gizmo component as lines, standing in for an authoring
// tool's guides: boxes as their twelve edges, ranges as rings. Only while the gizmo view is on.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "game/utility/authoring_aids.h"

#include <vector>

namespace engine {
class LineRenderer;
}

namespace game {

class GizmoView : public engine::Component {
  public:
    float lineWidth = 0.05f;

    void LateUpdate() override;

    // The world-space polyline that draws a shape.
    static std::vector<engine::vec3> Outline(const GizmoShape& shape);

  private:
    engine::LineRenderer& Line(size_t index);

    std::vector<engine::Ref<engine::LineRenderer>> lines_;
    std::vector<GizmoShape> shapes_;
};

}  // namespace game
