#pragma once
// Let scene data put an object into a shared list or publish it in a shared value.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/shared_value.h"

namespace game {

class ObjectListAdapter : public engine::Component {
  public:
    // Without a list both do nothing.
    void Add(engine::Object* value);
    void Remove(engine::Object* value);

  private:
    engine::AssetRef<engine::ObjectList> objectList;

    IMMUNE_REFLECT(ObjectListAdapter);
};

class ObjectVariableSetter : public engine::Component {
  public:
    // Publishes this object each time the component is enabled.
    void OnEnable() override;

  private:
    engine::AssetRef<engine::SharedObject> objectVariable;

    IMMUNE_REFLECT(ObjectVariableSetter);
};

}  // namespace game
