#pragma once
// The live scene and its frame loop. One frame, in order:
//   1. input            (systems, FramePhase::Input)
//   2. Start            for components enabled since the last frame
//   3. physics steps    for the game time accumulated: FixedUpdate hooks, then FramePhase::Physics
//   4. Update           hooks, by execution order, then creation order
//                       (a per-frame hook list holds only components that can run: one that is
//                       disabled, inactive, not started or held leaves it and joins again when
//                       it can run, so components that sit still cost the loop nothing)
//   5. routines         resume
//   6. tweens           FramePhase::Tweens
//   7. animation        FramePhase::Animation
//   8. LateUpdate       hooks
//   9. camera rig       FramePhase::CameraRig, then FramePhase::Render
//  10. destroys         objects and components destroyed during the frame go away

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/services.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World {
  public:
    // A world without services runs objects and systems only; a component that asks for a
    // service it lacks fails with the service's name.
    explicit World(const Services& services = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time time;

    // The services the shell gave this world (see engine/core/services.h).
    Input& input() const;
    Screen& screen() const;
    Prefs& prefs() const;
    AudioDevice& audio() const;
    Haptics& haptics() const;
    // None while analytics is off.
    Analytics* analytics() const { return services_.analytics; }
    Random& random() const;
    RunMode& runMode() const;
    const AssetRoot& assetRoot() const;
    ModelCache& models() const;
    // Hands the world its services again after one was replaced (the browser opens its sound at
    // the first gesture); between frames.
    void SetServices(const Services& services) { services_ = services; }

    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Instantiates a template prototype (see ObjectTemplate) under parent, or at the root.
    Object& Instantiate(const Object& original, Object* parent = nullptr);
    // Deferred to the end of the frame; handles read empty from then on.
    void Destroy(Object& object);
    void Destroy(Component& component);

    int RootCount() const { return int(roots_.size()); }
    Object& GetRoot(int index) const { return *roots_.at(size_t(index)); }
    // First active object with the tag, in scene order.
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    // "Root/Child/Grandchild", active or not.
    Object* Find(std::string_view path) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const;

    // One frame of unscaledDelta seconds of real time.
    void Step(float unscaledDelta);
    // The fixed frame time of headless runs (1/60 s unless told).
    float frameStep = 1.f / 60.f;
    void Step() { Step(frameStep); }

    template <class T, class... A>
    T& AddSystem(A&&... args);
    template <class T>
    T* GetSystem() const;

    RoutineScheduler& Routines() { return routines_; }

    // While a builder holds this, new components wait for Activate before Awake.
    class BuildScope {
      public:
        explicit BuildScope(World& w) : world_(w) { ++world_.building_; }
        ~BuildScope() { --world_.building_; }

      private:
        World& world_;
    };
    // Awake and OnEnable for a freshly built tree.
    void Activate(Object& root);

    // Internal, called by Object and Component.
    void OnComponentAdded(Component& c);
    void OnActiveChanged(Object& root, bool active);
    void OnEnabledChanged(Component& c);
    void NotifyComponentChanged(Component& c);
    // The component may run again: it joins the per-frame lists it is missing before the next
    // hook runs.
    void ListForHooks(Component& c);
    void NotifyTransformChanged(Object& o);
    std::unique_ptr<Object> TakeRoot(Object& o);
    void AdoptRoot(std::unique_ptr<Object> o);
    uint64_t NextCreationIndex() { return nextCreationIndex_++; }

  private:
    void AwakeAndEnable(Component& c);
    void Disable(Component& c);
    void RunStarts();
    void RunHook(std::vector<Component*>& list, uint32_t hook, std::string_view name,
                 void (Component::*fn)());
    void MergeNewComponents();
    void FlushDestroys();
    void RunSystems(FramePhase phase);

    Services services_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<std::unique_ptr<System>> systems_;
    // The components with each per-frame hook, by execution order, then creation order.
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> newComponents_;  // new, or ready to run again
    std::vector<Component*> joining_;        // kept for merging
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> starting_;  // kept for starting
    std::vector<Object*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    RoutineScheduler routines_;
    double fixedAccumulator_ = 0.0;
    uint64_t nextCreationIndex_ = 1;
    int building_ = 0;
};

template <class T>
T* World::FindComponent(bool includeInactive) const {
    for (const auto& root : roots_)
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T, class... A>
T& World::AddSystem(A&&... args) {
    auto system = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
}

template <class T>
T* World::GetSystem() const {
    for (const auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

}  // namespace engine
