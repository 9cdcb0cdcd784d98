#pragma once
// Raises a signal at each moment of the component's life; every one may be left unset.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/vars/signal.h"

namespace game {

class LifecycleCallbacks : public engine::Component {
  public:
    engine::AssetRef<engine::Signal> CreatedCallback;
    engine::AssetRef<engine::Signal> EnabledCallback;
    engine::AssetRef<engine::Signal> FirstFrameCallback;
    engine::AssetRef<engine::Signal> DisabledCallback;
    engine::AssetRef<engine::Signal> DestroyedCallback;

    void Awake() override { Raise(CreatedCallback); }
    void OnEnable() override { Raise(EnabledCallback); }
    void Start() override { Raise(FirstFrameCallback); }
    void OnDisable() override { Raise(DisabledCallback); }
    void OnDestroy() override { Raise(DestroyedCallback); }

  private:
    static void Raise(const engine::AssetRef<engine::Signal>& callback) {
        if (callback) callback->Raise();
    }
};

}  // namespace game
