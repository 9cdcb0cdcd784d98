/*
 * Maintains the scene tree, in which objects own their children and components, and reports
 * changes to the world. The effective active flag and the pose-changed mark are stored per object
 * and pushed down to descendants, so reading them climbs no parents. SetParent brings it together:
 * it hands over ownership, refreshes both, and tells the world about a changed active state last.
 * Objects without a world skip these reports.
 */
#include "engine/core/object.h"

#include "engine/core/world.h"

#include <stdexcept>

namespace engine {

Object::Object(World* world, std::string objectName) : name(std::move(objectName)), world_(world) {}

Object::~Object() {
    // Marked dead first, so component and child destructors that hold a Ref to this object already
    // read it as empty.
    MarkDead();
    components_.clear();
    children_.clear();
}

World& Object::world() const {
    if (!world_) throw std::logic_error("'" + name + "' is a template and lives in no world");
    return *world_;
}

void Object::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    if (world_)
        for (size_t i = 0; i < components_.size(); ++i)
            world_->NotifyComponentChanged(*components_[i]);
}

void Object::RefreshActiveInHierarchy() {
    // Uses the parent's stored flag, so a parent must be refreshed before its children.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    // Under an inactive parent only activeSelf_ flips; the effective state stays false and the
    // world hears nothing.
    if (world_ && was != activeInHierarchy_) world_->OnActiveChanged(*this, activeInHierarchy_);
}

void Object::OnPoseChanged() {
    if (poseChanged_) return;
    poseChanged_ = true;
    if (parent_) ++parent_->childPoseChanges_;
    if (transformWatches_ > 0 && world_) world_->NotifyTransformChanged(*this);
    for (const auto& child : children_) child->OnPoseChanged();
}

// Stops at the first unmarked ancestor: by the invariant on poseChanged_, everything above it is
// unmarked too.
void Object::AcknowledgeTransform() {
    // Parents first in effect: an acknowledged object never sits below a changed one.
    for (Object* o = this; o && o->poseChanged_; o = o->parent_) o->poseChanged_ = false;
}

Object& Object::GetChild(int index) const {
    if (index < 0 || size_t(index) >= children_.size())
        throw std::out_of_range("child index " + std::to_string(index) + " out of range on '" +
                                name + "'");
    return *children_[size_t(index)];
}

int Object::SiblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return int(i);
    return 0;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so parenting to self is refused too. It runs before
    // anything changes, so a throw leaves the tree as it was.
    for (Object* p = parent; p; p = p->parent_)
        if (p == this)
            throw std::invalid_argument("cannot parent '" + name + "' under its own child");
    // Read while the old parent is still in place, to be restored below if the world pose is to
    // stay.
    vec3 position = transform.Position();
    quat rotation = transform.Rotation();
    bool was = activeInHierarchy_;

    // Owns this object between the two lists; without it, erasing the entry would destroy the
    // object in mid-call.
    std::unique_ptr<Object> self;
    if (parent_) ++parent_->childPoseChanges_;
    if (parent) ++parent->childPoseChanges_;
    if (parent_) {
        auto& siblings = parent_->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == this) {
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else if (world_) {
        self = world_->TakeRoot(*this);
    }
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else if (world_)
        world_->AdoptRoot(std::move(self));

    RefreshActiveInHierarchy();
    OnPoseChanged();
    if (worldPositionStays) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
    }
    bool now = activeInHierarchy_;
    if (world_ && was != now) world_->OnActiveChanged(*this, now);
}

Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts and "." are skipped, so "Body//Head" equals "Body/Head" and an empty path
        // gives this object. Among children with the same name the first wins.
        if (part.empty() || part == ".") continue;
        const Object* next = nullptr;
        for (const auto& child : at->children_)
            if (child->name == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Object*>(at);
}

std::string Object::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

Component& Object::AddComponent(std::unique_ptr<Component> component, const ComponentClass& cls) {
    Component& c = *component;
    c.object_ = this;
    c.casts_ = &ComponentCasts::Of(c);
    // Keeps the address of the name, so the class record must outlive the component. These fields
    // are filled in before OnComponentAdded, so the world is handed a component already attached.
    c.typeName_ = &cls.name;
    c.executionOrder_ = cls.executionOrder;
    c.hooks_ = cls.hooks;
    if (world_) c.creationIndex_ = world_->NextCreationIndex();
    components_.push_back(std::move(component));
    if (world_) world_->OnComponentAdded(c);
    return c;
}

std::unique_ptr<Object> Object::MakePrototype(const ObjectTemplate& source) {
    auto prototype = std::make_unique<Object>(nullptr, source.TemplateName());
    prototype->template_ = &source;
    return prototype;
}

Asset& Object::LocalCopy(const Asset& shared) {
    // Keyed by the shared asset's address. The lookup inserts a null slot, so after a refused
    // clone the next call tries again.
    auto& slot = localCopies_[&shared];
    if (!slot) {
        slot = shared.CloneLocal();
        if (!slot) throw std::invalid_argument("'" + shared.name + "' has no per-object copies");
    }
    return *slot;
}

}  // namespace engine
