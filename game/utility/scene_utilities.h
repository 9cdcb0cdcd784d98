#pragma once
// Stateless helpers over objects, transforms, vectors, rectangles, layers and the settings store.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/aabb.h"
#include "engine/ui/rect.h"

#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class CapsuleCollider;
class Collider;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

struct CapsuleCastData {
    engine::vec3 point1{0.f};  // centres of the capsule's end spheres
    engine::vec3 point2{0.f};
    float radius = 0.f;
};

class SceneUtilities {
  public:
    // Copies every field registered on comp's own type (not its bases) from other; null when
    // their types differ.
    template <class T>
    static T* GetCopyOf(engine::Component& comp, const T& other);
    // A new T on go with the fields of toAdd.
    template <class T>
    static T* AddComponent(engine::Object& go, const T& toAdd);

    // Every active T below the world's roots, root by root, each depth first.
    template <class T>
    static std::vector<T*> FindInterfaces(engine::World& world);
    // The T on the object of each element, where there is one.
    template <class T>
    static std::vector<T*> GetItemsAsT(std::span<engine::Component* const> objects);

    // Limits each axis of a rotation to +-bounds degrees.
    static engine::quat ClampRotation(engine::quat q, engine::vec3 bounds);
    // A rectangle of at most width x height lying wholly inside rect.
    static engine::Rect RandomSubRect(engine::Random& random, const engine::Rect& rect, float width,
                                      float height);
    static CapsuleCastData GetCapsuleCastData(const engine::CapsuleCollider& controller,
                                              engine::vec3 origin);
    // The speed that lands a throw at angle (radians) distance away, yOffset below the launch.
    static float CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle);
    // World width and height seen at distance; aspectRatio 0 takes the camera's.
    static engine::vec2 CalculateViewportWorldSizeAtDistance(const engine::Camera& camera,
                                                             float distance,
                                                             float aspectRatio = 0.f);
    // A world position in the local units of canvasRect (relative to its pivot).
    static engine::vec2 WorldToCanvasPosition(const engine::Canvas& canvas,
                                              const engine::RectTransform& canvasRect,
                                              const engine::Camera& camera, engine::vec3 position);
    // Scales about a pivot in the parent's space; the x ratio serves all three axes.
    static void ScaleAround(engine::Transform& target, engine::vec3 pivot, engine::vec3 newScale);
    static bool RoughlyEqual(float a, float b, float threshold = 0.001f);
    // The tolerance is compared with the squared distance.
    static bool V3Equal(engine::vec3 a, engine::vec3 b, float tolerancy = 0.00001f);
    static engine::Transform& SetLossyScale(engine::Transform& transform,
                                            std::optional<float> x = {},
                                            std::optional<float> y = {},
                                            std::optional<float> z = {});
    // Strictly inside the rectangle shrunk by extendDistance on every side.
    static bool Contains(const engine::Rect& rect, engine::vec2 position, float extendDistance);
    // The layer index of a one-layer mask.
    static int LayerMaskToInt(int mask);
    static std::string GetNameWithoutClone(const engine::Object& go);
    static std::string StripCloneFromName(engine::Object& go);

    // The nearest ancestor (not the object itself) with the tag.
    static engine::Object* FindParentWithTag(const engine::Object& childObject,
                                             const std::string& tag);
    // Descendants with the tag, depth first.
    static std::vector<engine::Object*> FindObjectsWithTag(const engine::Object& parent,
                                                           const std::string& tag);
    static engine::Aabb CombineColliderBounds(std::span<engine::Collider* const> colliders);
    static float Remap(float value, float from1, float to1, float from2, float to2);
    static engine::vec2 XZ(engine::vec3 v) { return {v.x, v.z}; }

    // The settings store's int under key is 1.
    static bool PrefsGetBool(const engine::Prefs& prefs, const std::string& key,
                             bool defaultValue = false);
    static void PrefsSetBool(engine::Prefs& prefs, const std::string& key, bool value);

    // Null when empty; a single element is returned without drawing a random number.
    template <class T>
    static const T* RandomElement(engine::Random& random, std::span<const T> items);

  private:
    // Copies the fields registered on exactly this type; false when it is not registered.
    static bool CopyOwnFields(const std::type_info& type, engine::Component& to,
                              const engine::Component& from);
};

template <class T>
T* SceneUtilities::GetCopyOf(engine::Component& comp, const T& other) {
    const engine::Component& source = other;
    if (typeid(comp) != typeid(source)) return nullptr;
    CopyOwnFields(typeid(comp), comp, source);
    return dynamic_cast<T*>(&comp);
}

template <class T>
T* SceneUtilities::AddComponent(engine::Object& go, const T& toAdd) {
    return GetCopyOf<T>(go.AddComponent<T>(), toAdd);
}

template <class T>
std::vector<T*> SceneUtilities::FindInterfaces(engine::World& world) {
    std::vector<T*> found;
    for (int i = 0; i < world.RootCount(); ++i)
        world.GetRoot(i).VisitTree(
            [&](engine::Object& o) {
                for (const auto& c : o.Components())
                    if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) found.push_back(t);
            },
            false);
    return found;
}

template <class T>
std::vector<T*> SceneUtilities::GetItemsAsT(std::span<engine::Component* const> objects) {
    std::vector<T*> found;
    for (engine::Component* c : objects)
        if (T* t = c->object().GetComponent<T>()) found.push_back(t);
    return found;
}

template <class T>
const T* SceneUtilities::RandomElement(engine::Random& random, std::span<const T> items) {
    if (items.empty()) return nullptr;
    if (items.size() == 1) return &items[0];
    return &items[size_t(random.Range(0, int(items.size())))];
}

}  // namespace game
