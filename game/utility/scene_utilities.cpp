/*
 * Independent calculations and lookups that keep no state between calls. Results are returned by
 * value or as pointers to existing objects, while the scaling, renaming, field-copying and
 * settings-writing helpers change what they are handed. The two transform setters depend on their
 * order of reads and writes, since a scale read after the first write already shows the change.
 */
#include "game/utility/scene_utilities.h"

#include "engine/core/transform.h"
#include "engine/data/type_registry.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <typeindex>

namespace game {

// Both components must be of exactly this type, which GetCopyOf checks beforehand; nothing here
// compares them again before the field copiers run.
bool SceneUtilities::CopyOwnFields(const std::type_info& type, engine::Component& to,
                                   const engine::Component& from) {
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(std::type_index(type));
    if (!info) return false;
    for (const engine::FieldInfo& field : info->ownFields)
        field.copy(engine::SelfOf(&to), engine::SelfOf(const_cast<engine::Component*>(&from)));
    return true;
}

engine::quat SceneUtilities::ClampRotation(engine::quat q, engine::vec3 bounds) {
    // Dividing by w turns each component into the tangent of half that axis's angle, so the axes
    // can be clamped separately in degrees. A 90 degree turn about x gives 0.7071 / 0.7071 = 1,
    // hence 90 degrees; a bound of 60 makes it tan(30) = 0.577, and normalizing yields a 60 degree
    // turn. Bounds must not be negative, or clamp's limits would cross.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.f;
    for (int axis = 0; axis < 3; ++axis) {
        float& component = axis == 0 ? q.x : axis == 1 ? q.y : q.z;
        const float angle =
            std::clamp(114.59156f * std::atan(component), -bounds[axis], bounds[axis]);
        component = std::tan(0.008726646f * angle);
    }
    return glm::normalize(q);
}

engine::Rect SceneUtilities::RandomSubRect(engine::Random& random, const engine::Rect& rect,
                                           float width, float height) {
    // Capping the size first keeps the range of centres from inverting. In a side from 0 to 10, a
    // width of 4 puts the centre between 2 and 8, and a width of 20 becomes 10 with the centre
    // fixed at 5.
    const float w = std::min(rect.size.x, width);
    const float h = std::min(rect.size.y, height);
    const engine::vec2 max = rect.Max();
    const engine::vec2 centre(random.Range(rect.min.x + w / 2.f, max.x - w / 2.f),
                              random.Range(rect.min.y + h / 2.f, max.y - h / 2.f));
    return {centre - engine::vec2(w, h) / 2.f, {w, h}};
}

CapsuleCastData SceneUtilities::GetCapsuleCastData(const engine::CapsuleCollider& controller,
                                                   engine::vec3 origin) {
    const engine::vec3 s = controller.transform().LossyScale();
    CapsuleCastData data;
    data.radius = controller.Radius() * s.x;
    // The distance between the sphere centres, with the radius scaled by x and the height by y.
    // Height 2 and radius 0.5 at scale 1 give 1, so the points lie 0.5 below and above the centre,
    // along the world's y axis.
    const float innerHeight = s.y * controller.Height() - 2.f * data.radius;
    data.point1 = origin + s * controller.Center() + engine::vec3(0.f, -innerHeight / 2.f, 0.f);
    data.point2 = data.point1 + engine::vec3(0.f, innerHeight, 0.f);
    return data;
}

// Solves the throw parabola for speed, with gravity as a positive magnitude. Distance 10, no
// offset, gravity 9.81 and 45 degrees give about 9.9. The target must lie below the straight line
// of the launch direction, or the last root has no positive argument.
float SceneUtilities::CalculateLaunchSpeed(float distance, float yOffset, float gravity,
                                           float angle) {
    return std::sqrt(gravity) * distance * std::sqrt(1.f / std::cos(angle)) /
           std::sqrt(2.f * distance * std::sin(angle) + 2.f * yOffset * std::cos(angle));
}

engine::vec2 SceneUtilities::CalculateViewportWorldSizeAtDistance(const engine::Camera& camera,
                                                                  float distance,
                                                                  float aspectRatio) {
    if (aspectRatio == 0.f) aspectRatio = camera.Aspect();
    // The field of view is taken as vertical and in degrees: 60 at distance 10 gives 20 * tan(30)
    // = 11.55 high.
    const float h = 2.f * distance * std::tan(float(camera.fieldOfView) * 0.5f * 0.017453292f);
    return {aspectRatio * h, h};
}

engine::vec2 SceneUtilities::WorldToCanvasPosition(const engine::Canvas&,
                                                   const engine::RectTransform& canvasRect,
                                                   const engine::Camera& camera,
                                                   engine::vec3 position) {
    // Overlay and camera-space canvases both map screen pixels through the canvas scale here.
    const engine::vec3 screen = camera.WorldToScreenPoint(position);
    return canvasRect.ScreenPointToLocal({screen.x, screen.y});
}

void SceneUtilities::ScaleAround(engine::Transform& target, engine::vec3 pivot,
                                 engine::vec3 newScale) {
    // Taken before the new scale is set, or it would come out as 1. With the pivot at 2, the
    // position at 5 and the scale doubled, the new position is 2 + 3 * 2 = 8.
    const float ratio = newScale.x / target.LocalScale().x;
    const engine::vec3 oldPosition = target.LocalPosition();
    target.SetLocalScale(newScale);
    target.SetLocalPosition(pivot + (oldPosition - pivot) * ratio);
}

bool SceneUtilities::RoughlyEqual(float a, float b, float threshold) {
    return std::abs(a - b) < threshold;
}

bool SceneUtilities::V3Equal(engine::vec3 a, engine::vec3 b, float tolerancy) {
    const engine::vec3 d = a - b;
    // The default of 0.00001 thus allows a distance of about 0.0032. A tolerance of 0 rejects even
    // identical vectors.
    return glm::dot(d, d) < tolerancy;
}

engine::Transform& SceneUtilities::SetLossyScale(engine::Transform& transform,
                                                 std::optional<float> x, std::optional<float> y,
                                                 std::optional<float> z) {
    engine::vec3 desired = transform.LossyScale();
    if (x) desired.x = *x;
    if (y) desired.y = *y;
    if (z) desired.z = *z;
    // With a local scale of 1 the lossy scale is the parents' share alone, which the next line
    // divides out. Under a parent of scale 2, a desired 3 becomes a local 1.5.
    transform.SetLocalScale(engine::vec3(1.f));
    transform.SetLocalScale(desired / transform.LossyScale());
    return transform;
}

bool SceneUtilities::Contains(const engine::Rect& rect, engine::vec2 position,
                              float extendDistance) {
    const engine::vec2 max = rect.Max();
    return position.x > rect.min.x + extendDistance && position.y > rect.min.y + extendDistance &&
           position.x < max.x - extendDistance && position.y < max.y - extendDistance;
}

int SceneUtilities::LayerMaskToInt(int mask) {
    // The unsigned cast keeps bit 31 from turning negative. A mask of 8 gives 3; exactly one bit
    // must be set.
    return int(std::log2(float(unsigned(mask))));
}

std::string SceneUtilities::GetNameWithoutClone(const engine::Object& go) {
    // Cuts at the first marker, so repeated markers and any text after them go too.
    const size_t at = go.name.find("(Clone)");
    return at == std::string::npos ? go.name : go.name.substr(0, at);
}

std::string SceneUtilities::StripCloneFromName(engine::Object& go) {
    go.name = GetNameWithoutClone(go);
    return go.name;
}

engine::Object* SceneUtilities::FindParentWithTag(const engine::Object& childObject,
                                                  const std::string& tag) {
    for (engine::Object* p = childObject.Parent(); p; p = p->Parent())
        if (p->tag == tag) return p;
    return nullptr;
}

std::vector<engine::Object*> SceneUtilities::FindObjectsWithTag(const engine::Object& parent,
                                                                const std::string& tag) {
    std::vector<engine::Object*> found;
    for (int i = 0; i < parent.ChildCount(); ++i)
        parent.GetChild(i).VisitTree([&](engine::Object& o) {
            if (o.tag == tag) found.push_back(&o);
        });
    return found;
}

engine::Aabb SceneUtilities::CombineColliderBounds(std::span<engine::Collider* const> colliders) {
    if (colliders.empty()) return {};
    // Starts from the first collider, so that the default box is not merged into the result.
    engine::Aabb bounds = colliders[0]->Bounds();
    for (engine::Collider* c : colliders.subspan(1)) bounds.Encapsulate(c->Bounds());
    return bounds;
}

float SceneUtilities::Remap(float value, float from1, float to1, float from2, float to2) {
    // Does not clamp: 15 mapped from 0..10 to 100..200 gives 250. from1 and to1 must differ.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

bool SceneUtilities::PrefsGetBool(const engine::Prefs& prefs, const std::string& key,
                                  bool defaultValue) {
    return prefs.GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SceneUtilities::PrefsSetBool(engine::Prefs& prefs, const std::string& key, bool value) {
    prefs.SetInt(key, value ? 1 : 0);
}

}  // namespace game
