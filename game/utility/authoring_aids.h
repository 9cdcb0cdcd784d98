#pragma once
// Aids for the people who author levels: guides drawn in the gizmo view, notes, a scene name,
// selection redirects, and objects that exist only in development builds.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/vars/value_ref.h"

#include <string>
#include <vector>

namespace game {

// One guide for the gizmo view: a solid box or a ring in an object's local frame.
struct GizmoShape {
    enum class Kind { Box, Ring };
    Kind kind = Kind::Box;
    engine::mat4 localToWorld{1.f};
    engine::vec3 center{0.f};
    engine::vec3 size{1.f};  // a ring's radius is size.x
    engine::vec4 color{1.f};
};

// Components that draw guides; selected: whether the gizmo view has their object selected.
class GizmoSource {
  public:
    virtual ~GizmoSource() = default;
    virtual void CollectGizmos(std::vector<GizmoShape>& out, bool selected) const = 0;
};

class SimpleGizmo : public engine::Component, public GizmoSource {
  public:
    engine::vec4 color{1.f};
    engine::vec3 size{1.f};

    void CollectGizmos(std::vector<GizmoShape>& out, bool selected) const override;
};

class BoxColliderGizmo : public engine::Component, public GizmoSource {
  public:
    engine::vec4 color{1.f};
    bool OnSelectedOnly = false;

    void OnValidate() override;
    void CollectGizmos(std::vector<GizmoShape>& out, bool selected) const override;

  private:
    engine::Ref<engine::BoxCollider> boxCollider;

    IMMUNE_REFLECT(BoxColliderGizmo);
};

class RangeGizmo : public engine::Component, public GizmoSource {
  public:
    engine::FloatRef range;
    engine::vec4 gizmoColor{1.f};

    // Outside the gizmo view the component removes itself.
    void Awake() override;
    void CollectGizmos(std::vector<GizmoShape>& out, bool selected) const override;
};

class SelectParent : public engine::Component {
  public:
    // What the gizmo view selects when this object is picked.
    engine::Ref<engine::Object> targetSelection;
};

class DevCommentary : public engine::Component {
  public:
    std::string commentaryText;
};

class DestroyOnReleaseBuild : public engine::Component {
  public:
    void Awake() override;
};

// The name of a scene, as authored; empty until chosen.
class SceneField {
  public:
    operator std::string() const { return sceneName; }
    const std::string& SceneName() const { return sceneName; }

  private:
    std::string sceneName;

    IMMUNE_REFLECT(SceneField);
};

}  // namespace game
