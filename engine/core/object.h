#pragma once
// A scene object: name, tag, layer, active flag, parent and ordered children, a transform and
// components. Parents own their children; the world owns the roots.

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/component_class.h"
#include "engine/core/inline_vector.h"
#include "engine/core/lifetime.h"
#include "engine/core/transform.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class Object;

// A stored object tree that can be instantiated (level templates, runners, pickups).
class ObjectTemplate {
  public:
    virtual ~ObjectTemplate() = default;
    virtual const std::string& TemplateName() const = 0;
    virtual Object& Instantiate(World& world, Object* parent) const = 0;
};

class Object : public Lifetime {
  public:
    // Component queries answer in place up to this many; more are still answered.
    static constexpr size_t kFewComponents = 8;

    Object(World* world, std::string name);
    ~Object() override;

    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    World& world() const;
    // False for template prototypes, which live in no world.
    bool IsInWorld() const { return world_ != nullptr; }

    // The physics layer (0 to 31) its colliders are filed under.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    // Kept up to date as objects are switched and moved: reading it walks nothing.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Scheduled for destruction at the end of this frame.
    bool IsDestroying() const { return destroyPending_; }

    Object* Parent() const { return parent_; }
    int ChildCount() const { return int(children_.size()); }
    Object& GetChild(int index) const;
    int SiblingIndex() const;
    void SetParent(Object* parent, bool worldPositionStays = true);
    // Descendant by a path of names separated by '/': "Body/Rig/Head".
    Object* Find(std::string_view path) const;
    // Names from the root down: "Level01/Track".
    std::string Path() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    template <class T>
    T* GetComponent() const;
    template <class T>
    InlineVector<T*, kFewComponents> GetComponents() const;
    // This object first, then its children depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    InlineVector<T*, kFewComponents> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    template <class T>
    T& AddComponent();
    Component& AddComponent(std::unique_ptr<Component> component, const ComponentClass& cls);

    // Template prototypes stand for an ObjectTemplate in lists; they live outside any scene.
    static std::unique_ptr<Object> MakePrototype(const ObjectTemplate& source);
    const ObjectTemplate* Template() const { return template_; }

    // The per-object copy of a shared asset in this object's copy scope, made on first use.
    Asset& LocalCopy(const Asset& shared);

    // Visits this object and its descendants depth first (pre-order).
    template <class F>
    void VisitTree(F&& f, bool includeInactive = true);

    // Transform change tracking. The world pose of an object changes through its own transform,
    // a parent's, or a new parent. A watched object reports such a change to the world's systems
    // (System::OnTransformChanged) once, and again only after its pose was acknowledged: a
    // system watches what it mirrors, acknowledges what it has read, and hears nothing of
    // objects that sit still. Watches are counted.
    void WatchTransform() { ++transformWatches_; }
    void UnwatchTransform() { --transformWatches_; }
    void AcknowledgeTransform();
    // Changed since its pose was last acknowledged (true for a new object).
    bool TransformChanged() const { return poseChanged_; }
    // Counts the acknowledged children whose world pose changed, and children coming and going:
    // a reader that acknowledged the children it read knows they stand where they stood while
    // this stays the same, whatever moves below them.
    uint64_t ChildPoseChanges() const { return childPoseChanges_; }

  private:
    friend class World;
    friend class Component;

    template <class T, class F>
    static void CollectInChildren(const Object& o, bool includeInactive, F&& f);

    friend class Transform;
    // This object's world pose and its descendants' changed.
    void OnPoseChanged();
    void RefreshActiveInHierarchy();

    World* world_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::map<const Asset*, std::unique_ptr<Asset>> localCopies_;
    const ObjectTemplate* template_ = nullptr;
    int layer_ = 0;
    int transformWatches_ = 0;
    uint64_t childPoseChanges_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    // Invariant: a changed object's descendants are all changed too, so a change stops at the
    // first object already changed.
    bool poseChanged_ = true;
};

// The component as a T, known to be one.
template <class T>
T* AsComponent(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroyPending_ && c->Is<T>()) return AsComponent<T>(c.get());
    return nullptr;
}

template <class T>
InlineVector<T*, Object::kFewComponents> Object::GetComponents() const {
    InlineVector<T*, kFewComponents> out;
    for (const auto& c : components_)
        if (!c->destroyPending_ && c->Is<T>()) out.push_back(AsComponent<T>(c.get()));
    return out;
}

template <class T, class F>
void Object::CollectInChildren(const Object& o, bool includeInactive, F&& f) {
    if (!includeInactive && !o.ActiveInHierarchy()) return;
    for (const auto& c : o.components_)
        if (!c->destroyPending_ && c->Is<T>())
            if (!f(AsComponent<T>(c.get()))) return;
    for (const auto& child : o.children_) CollectInChildren<T>(*child, includeInactive, f);
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    CollectInChildren<T>(*this, includeInactive, [&](T* t) {
        if (!found) found = t;
        return false;
    });
    return found;
}

template <class T>
InlineVector<T*, Object::kFewComponents> Object::GetComponentsInChildren(
    bool includeInactive) const {
    InlineVector<T*, kFewComponents> out;
    CollectInChildren<T>(*this, includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T& Object::AddComponent() {
    return static_cast<T&>(AddComponent(std::make_unique<T>(), ComponentClasses::Of<T>()));
}

template <class F>
void Object::VisitTree(F&& f, bool includeInactive) {
    if (!includeInactive && !ActiveInHierarchy()) return;
    f(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->VisitTree(f, includeInactive);
}

}  // namespace engine
