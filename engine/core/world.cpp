/*
 * Owns the object tree and drives each frame: input, starts, fixed steps, updates, routines,
 * tweens, animation, late updates, camera and rendering, then deletion. A component passes from
 * Awake and OnEnable to the start queue, and its frame hooks are called once it has started.
 * Components reach the sorted hook lists through newComponents_, and RunHook drops those that
 * cannot run. Destroy marks, tells the systems and queues, so raw pointers in the lists stay valid
 * until FlushDestroys at the frame's end takes them out and frees the memory.
 */
#include "engine/core/world.h"

#include "engine/core/errors.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
constexpr uint32_t kFrameHooks = kHookUpdate | kHookLateUpdate | kHookFixedUpdate;
// A slow frame catches up on at most this many physics steps; the rest of the time is dropped.
constexpr int kMaxPhysicsStepsPerFrame = 8;
// How many places ahead a hook list walk starts loading components.
constexpr size_t kHookLookAhead = 8;
constexpr std::string_view kUpdate = "Update";
constexpr std::string_view kLateUpdate = "LateUpdate";
constexpr std::string_view kFixedUpdate = "FixedUpdate";

template <class T>
T& Required(T* service, const char* name) {
    // A missing service shows up at its first use as an exception with its name, such as "this
    // world has no audio service", instead of a null dereference.
    if (!service) throw std::logic_error(std::string("this world has no ") + name + " service");
    return *service;
}
}  // namespace

World::World(const Services& services) : services_(services) {}

Input& World::input() const {
    return Required(services_.input, "input");
}

Screen& World::screen() const {
    return Required(services_.screen, "screen");
}

Prefs& World::prefs() const {
    return Required(services_.prefs, "settings");
}

AudioDevice& World::audio() const {
    return Required(services_.audio, "audio");
}

Haptics& World::haptics() const {
    return Required(services_.haptics, "haptics");
}

Random& World::random() const {
    return Required(services_.random, "random");
}

RunMode& World::runMode() const {
    return Required(services_.runMode, "run mode");
}

const AssetRoot& World::assetRoot() const {
    return Required(services_.assetRoot, "asset root");
}

ModelCache& World::models() const {
    return Required(services_.models, "model cache");
}

World::~World() {
    // Routines refer to their hosts: end them before the objects go.
    routines_.Clear();
    roots_.clear();
}

Object& World::CreateObject(std::string name, Object* parent) {
    auto object = std::make_unique<Object>(this, std::move(name));
    Object& o = *object;
    if (parent) {
        o.parent_ = parent;
        o.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return o;
}

Object& World::Instantiate(const Object& original, Object* parent) {
    if (!original.Template())
        throw std::invalid_argument("'" + original.name + "' is not a template");
    return original.Template()->Instantiate(*this, parent);
}

void World::Destroy(Object& object) {
    // A second call must not queue the object again, or FlushDestroys would read it after deleting
    // it. Children get the mark too, so a later Destroy on one of them is ignored, while a child
    // queued before its parent is filtered out in FlushDestroys.
    if (object.destroyPending_) return;
    object.VisitTree([&](Object& o) {
        o.destroyPending_ = true;
        for (auto& c : o.components_) {
            c->destroyPending_ = true;
            NotifyComponentChanged(*c);
        }
    });
    destroyObjects_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    NotifyComponentChanged(component);
    destroyComponents_.push_back(&component);
}

void World::NotifyComponentChanged(Component& c) {
    for (auto& s : systems_) s->OnComponentChanged(c);
}

void World::NotifyTransformChanged(Object& o) {
    for (auto& s : systems_) s->OnTransformChanged(o);
}

Object* World::FindWithTag(std::string_view tag) const {
    Object* found = nullptr;
    for (const auto& root : roots_) {
        root->VisitTree(
            [&](Object& o) {
                if (!found && o.tag == tag && !o.destroyPending_) found = &o;
            },
            false);
        if (found) break;
    }
    return found;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (const auto& root : roots_)
        root->VisitTree(
            [&](Object& o) {
                if (o.tag == tag && !o.destroyPending_) found.push_back(&o);
            },
            false);
    return found;
}

Object* World::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // For "/Track/Props/Cone" the first name is "Track" and that root's Find gets "Props/Cone".
    // Only the first live root with a matching name is searched; a later root of the same name is
    // not tried.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_)
        if (root->name == first && !root->destroyPending_)
            return slash == std::string_view::npos ? root.get()
                                                   : root->Find(path.substr(slash + 1));
    return nullptr;
}

void World::Activate(Object& root) {
    root.VisitTree(
        [&](Object& o) {
            // Awake may add components to this object, which can move the vector's storage; an
            // index with the size read anew survives that where an iterator would not.
            for (size_t i = 0; i < o.components_.size(); ++i) AwakeAndEnable(*o.components_[i]);
        },
        false);
}

void World::OnComponentAdded(Component& c) {
    ListForHooks(c);
    for (auto& s : systems_) s->OnComponentAdded(c);
    if (building_ == 0 && c.object().ActiveInHierarchy()) AwakeAndEnable(c);
}

void World::AwakeAndEnable(Component& c) {
    if (c.destroyPending_ || !c.object().ActiveInHierarchy()) return;
    if (!c.awoken_) {
        // Set before the call, so that an Awake which switches its own component or object on
        // again does not run twice.
        c.awoken_ = true;
        Guarded(&c, "Awake", [&] { c.Awake(); });
    }
    // Checked afresh because Awake may have disabled, destroyed or deactivated the component. One
    // that is switched off and on before its start is queued twice, and RunStarts then skips the
    // second entry.
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyPending_ && c.object().ActiveInHierarchy()) {
        c.enabledCalled_ = true;
        Guarded(&c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.started_) startQueue_.emplace_back(&c);
        ListForHooks(c);
    }
}

void World::Disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    Guarded(&c, "OnDisable", [&] { c.OnDisable(); });
}

void World::OnActiveChanged(Object& root, bool active) {
    root.VisitTree([&](Object& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) NotifyComponentChanged(*o.components_[i]);
    });
    if (building_ > 0) return;
    root.VisitTree([&](Object& o) {
        // A child switched off by itself stays inactive when its ancestor comes on. Switching off
        // needs no such test, as Disable ignores components that were not enabled.
        if (active && !o.ActiveInHierarchy()) return;
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (active) {
                AwakeAndEnable(c);
            } else {
                Disable(c);
                routines_.StopAll(c);
            }
        }
    });
}

// Disabling a component does not stop its routines here, unlike deactivating its object, where
// OnActiveChanged stops them.
void World::OnEnabledChanged(Component& c) {
    NotifyComponentChanged(c);
    if (building_ > 0) return;
    if (c.enabled_)
        AwakeAndEnable(c);
    else
        Disable(c);
}

std::unique_ptr<Object> World::TakeRoot(Object& o) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == &o) {
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    throw std::logic_error("'" + o.name + "' is not a root of this world");
}

void World::AdoptRoot(std::unique_ptr<Object> o) {
    roots_.push_back(std::move(o));
}

void World::ListForHooks(Component& c) {
    // The mask leaves the frame hooks the component has but is not listed for: with Update and
    // LateUpdate in hooks_ and Update in listedHooks_, LateUpdate remains and it is queued. The
    // queuedToList_ flag keeps it from being queued twice.
    if (c.queuedToList_ || c.holds_ || !(c.hooks_ & kFrameHooks & ~c.listedHooks_)) return;
    c.queuedToList_ = true;
    newComponents_.push_back(&c);
}

void World::MergeNewComponents() {
    if (newComponents_.empty()) return;
    // A total order (creation indices differ), so a plain sort gives what a stable one would.
    auto before = [](const Component* a, const Component* b) {
        if (a->executionOrder_ != b->executionOrder_)
            return a->executionOrder_ < b->executionOrder_;
        return a->creationIndex_ < b->creationIndex_;
    };
    std::sort(newComponents_.begin(), newComponents_.end(), before);
    // Joiners go in from the back, each at its place by binary search: only what lies after the
    // first of them moves, in blocks.
    auto merge = [&](std::vector<Component*>& list, uint32_t hook) {
        joining_.clear();
        for (Component* c : newComponents_)
            if ((c->hooks_ & hook) && !(c->listedHooks_ & hook)) {
                c->listedHooks_ |= uint8_t(hook);
                joining_.push_back(c);
            }
        if (joining_.empty()) return;
        size_t end = list.size();
        list.resize(end + joining_.size());
        // With orders 10, 20, 30 listed and 15, 25 joining, the list grows to five. First 30 moves
        // to the last slot and 25 goes to index 3; then 20 moves to index 2 and 15 goes to index
        // 1. Going backwards means no listed entry is overwritten before it has moved.
        for (size_t j = joining_.size(); j-- > 0;) {
            const auto at =
                std::upper_bound(list.begin(), list.begin() + ptrdiff_t(end), joining_[j], before);
            const size_t place = size_t(at - list.begin());
            std::move_backward(at, list.begin() + ptrdiff_t(end),
                               list.begin() + ptrdiff_t(end + j + 1));
            list[place + j] = joining_[j];
            end = place;
        }
    };
    merge(updates_, kHookUpdate);
    merge(lateUpdates_, kHookLateUpdate);
    merge(fixedUpdates_, kHookFixedUpdate);
    for (Component* c : newComponents_) c->queuedToList_ = false;
    newComponents_.clear();
}

void World::RunStarts() {
    // A Start may create or enable further components; the loop goes on until their starts have
    // run too, in the same frame.
    while (!startQueue_.empty()) {
        // The queue being started and the one filling up trade buffers, so neither is lost.
        starting_.swap(startQueue_);
        startQueue_.clear();
        std::vector<Ref<Component>>& queue = starting_;
        // Destroyed ones last; the rest in a total order, so a plain sort is deterministic.
        std::sort(queue.begin(), queue.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            const Component* x = a.Get();
            const Component* y = b.Get();
            if (!x || !y) return x && !y;
            if (x->executionOrder_ != y->executionOrder_)
                return x->executionOrder_ < y->executionOrder_;
            return x->creationIndex_ < y->creationIndex_;
        });
        for (auto& ref : queue) {
            Component* c = ref.Get();
            // An inactive component leaves the queue unstarted; AwakeAndEnable queues it again
            // when it is next enabled.
            if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            Guarded(c, "Start", [&] { c->Start(); });
            // RunHook may have dropped the component from its lists while it was not started, so
            // it asks to be listed again.
            ListForHooks(*c);
        }
        starting_.clear();
    }
}

void World::RunHook(std::vector<Component*>& list, uint32_t hook, std::string_view name,
                    void (Component::*fn)()) {
    MergeNewComponents();
    // Hooks only queue what joins, so the list keeps still while it is walked and compacted.
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // A large race lists thousands of components spread over the heap: the loads of those a
        // few places ahead, and then of their objects, start early, so that the walk does not
        // wait on each component in turn.
        if (i + kHookLookAhead < list.size()) __builtin_prefetch(list[i + kHookLookAhead]);
        if (i + kHookLookAhead / 2 < list.size())
            __builtin_prefetch(list[i + kHookLookAhead / 2]->object_);
        Component* c = list[i];
        // IsActiveAndEnabled, read in place.
        if (!c->started_ || !c->enabled_ || c->destroyPending_ || c->holds_ ||
            !c->object_->activeInHierarchy_) {
            c->listedHooks_ &= uint8_t(~hook);  // back through ListForHooks when it can run
            continue;
        }
        // Kept before its hook runs: a component that disables or destroys itself inside the call
        // keeps its place until the next walk or flush.
        list[kept++] = c;
        Guarded(c, name, [&] { (c->*fn)(); });
    }
    list.resize(kept);
}

void World::RunSystems(FramePhase phase) {
    for (auto& s : systems_) s->Run(phase, *this);
}

void World::FlushDestroys() {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Taken out first, so that a Destroy called from OnDestroy fills the emptied queues and is
        // handled by the next turn of the loop.
        auto objects = std::move(destroyObjects_);
        auto components = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();

        // An object whose ancestor also goes is deleted with that ancestor.
        std::erase_if(objects, [&](Object* o) {
            // The whole chain is searched, since the list is being compacted meanwhile and a
            // nearer ancestor may already be gone from it. The topmost queued ancestor stays: with
            // a grandparent, parent and child queued, the last two both go because of the
            // grandparent.
            for (Object* p = o->parent_; p; p = p->parent_)
                if (std::find(objects.begin(), objects.end(), p) != objects.end()) return true;
            return false;
        });
        std::vector<Component*> dying;
        for (Object* o : objects)
            o->VisitTree([&](Object& x) {
                for (auto& c : x.components_) dying.push_back(c.get());
            });
        for (Component* c : components)
            if (!c->object().destroyPending_) dying.push_back(c);

        // The callbacks run while the whole batch still exists, so an OnDestroy can still reach
        // the others; memory is freed only after this loop.
        for (Component* c : dying) {
            Disable(*c);
            routines_.StopAll(*c);
            Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
            for (auto& s : systems_) s->OnComponentRemoved(*c);
        }
        auto isDying = [&](Component* c) { return c->destroyPending_; };
        // The raw pointers must leave the lists before the components are freed. The start queue
        // needs no such sweep, as it holds Refs that RunStarts tests for null.
        std::erase_if(updates_, isDying);
        std::erase_if(lateUpdates_, isDying);
        std::erase_if(fixedUpdates_, isDying);
        std::erase_if(newComponents_, isDying);

        for (Component* c : components) {
            if (c->object().destroyPending_) continue;
            auto& list = c->object().components_;
            std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (Object* o : objects) {
            if (o->parent_) {
                std::erase_if(o->parent_->children_,
                              [&](const std::unique_ptr<Object>& p) { return p.get() == o; });
            } else {
                std::erase_if(roots_,
                              [&](const std::unique_ptr<Object>& p) { return p.get() == o; });
            }
        }
    }
}

void World::Step(float unscaledDelta) {
    time.frameCount += 1;
    time.unscaledDeltaTime = unscaledDelta;
    time.deltaTime = unscaledDelta * time.timeScale;
    time.unscaledTime += unscaledDelta;
    time.time += time.deltaTime;

    RunSystems(FramePhase::Input);
    MergeNewComponents();
    RunStarts();
    MergeNewComponents();

    fixedAccumulator_ += time.deltaTime;
    int steps = 0;
    const float frameDelta = time.deltaTime;
    // At a fixed step of 0.02 s, a frame of 0.05 s runs two steps and carries 0.01 s over. The
    // small tolerance keeps float rounding from putting off a step that is due.
    while (time.fixedDeltaTime > 0.f && fixedAccumulator_ + 1e-7 >= time.fixedDeltaTime) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        // After a frame of 0.5 s, eight steps cover 0.16 s and the remaining 0.34 s is thrown
        // away, so that slow physics cannot pile up more work for the next frame.
        if (++steps > kMaxPhysicsStepsPerFrame) {
            fixedAccumulator_ = 0.0;
            break;
        }
        time.inFixedStep = true;
        // FixedUpdate and the physics systems read the fixed step through the same field; the
        // frame's own value is put back for Update.
        time.deltaTime = time.fixedDeltaTime;
        RunHook(fixedUpdates_, kHookFixedUpdate, kFixedUpdate, &Component::FixedUpdate);
        RunSystems(FramePhase::Physics);
        time.deltaTime = frameDelta;
        time.inFixedStep = false;
    }

    RunHook(updates_, kHookUpdate, kUpdate, &Component::Update);
    routines_.Resume(time);
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Animation);
    RunHook(lateUpdates_, kHookLateUpdate, kLateUpdate, &Component::LateUpdate);
    RunSystems(FramePhase::CameraRig);
    RunSystems(FramePhase::Render);
    FlushDestroys();
}

}  // namespace engine
