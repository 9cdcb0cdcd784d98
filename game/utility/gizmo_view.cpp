/*
 * After the tree of every root has been walked for gizmo sources, the collected shapes become
 * world-space polylines in a pool of line renderers. Slot i draws shape i of the current frame, so
 * a line belongs to no particular source. The pool grows when more shapes appear, and leftover
 * lines are switched off rather than destroyed. With the authoring view off the shape list stays
 * empty, which hides them all.
 */
#include "game/utility/gizmo_view.h"

#include "engine/core/run_mode.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/render/line_renderer.h"

#include <cmath>

IMMUNE_REGISTER(game::GizmoView) {
    type.Field("lineWidth", &game::GizmoView::lineWidth);
}

namespace game {

namespace {

constexpr int kRingPoints = 32;

}  // namespace

std::vector<engine::vec3> GizmoView::Outline(const GizmoShape& shape) {
    auto world = [&](engine::vec3 local) {
        return engine::vec3(shape.localToWorld * engine::vec4(shape.center + local, 1.f));
    };
    std::vector<engine::vec3> points;
    if (shape.kind == GizmoShape::Kind::Ring) {
        // Runs to i = 32 inclusive, so 33 points are made and the last falls on the first, which
        // closes the ring. The radius is size.x itself, whereas the box below uses half its size.
        for (int i = 0; i <= kRingPoints; ++i) {
            const float a = 6.2831855f * float(i) / kRingPoints;
            points.push_back(world({shape.size.x * std::cos(a), 0.f, shape.size.x * std::sin(a)}));
        }
        return points;
    }
    const engine::vec3 h = shape.size * 0.5f;
    // One path over all twelve edges: the bottom square, up, the top square with the three
    // remaining uprights walked down and up again.
    const engine::vec3 corners[] = {
        {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
        {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z},
        {h.x, h.y, -h.z},   {h.x, h.y, h.z},   {h.x, -h.y, h.z}, {h.x, h.y, h.z},
        {-h.x, h.y, h.z},   {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}};
    for (const engine::vec3& c : corners) points.push_back(world(c));
    return points;
}

engine::LineRenderer& GizmoView::Line(size_t index) {
    while (lines_.size() <= index) {
        engine::Object& holder = world().CreateObject("Gizmo", &object());
        lines_.push_back(&holder.AddComponent<engine::LineRenderer>());
    }
    return lines_[index].Require();
}

void GizmoView::LateUpdate() {
    shapes_.clear();
    if (world().runMode().authoringView) {
        for (int i = 0; i < world().RootCount(); ++i)
            world().GetRoot(i).VisitTree(
                [&](engine::Object& o) {
                    for (const auto& c : o.Components())
                        if (auto* source = dynamic_cast<const GizmoSource*>(c.get());
                            source && c->enabled())
                            source->CollectGizmos(shapes_, false);
                },
                false);
    }
    // Lines are fetched only once the walk is over, because Line may add child objects to the very
    // tree that was being visited.
    for (size_t i = 0; i < shapes_.size(); ++i) {
        engine::LineRenderer& line = Line(i);
        line.positions = Outline(shapes_[i]);
        line.color = shapes_[i].color;
        line.width = lineWidth;
        line.SetEnabled(true);
    }
    for (size_t i = shapes_.size(); i < lines_.size(); ++i)
        if (auto* line = lines_[i].Get()) line->SetEnabled(false);
}

}  // namespace game
