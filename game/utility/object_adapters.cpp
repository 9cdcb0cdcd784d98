/*
 * Registers each component's asset reference so that scene data can set it, and passes calls on to
 * that asset after testing it, so a component with none assigned stays inert.
 */
#include "game/utility/object_adapters.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(game::ObjectListAdapter) {
    type.Field("objectList", &game::ObjectListAdapter::objectList);
}

IMMUNE_REGISTER(game::ObjectVariableSetter) {
    type.Field("objectVariable", &game::ObjectVariableSetter::objectVariable);
}

namespace game {

void ObjectListAdapter::Add(engine::Object* value) {
    if (objectList) objectList->Add(value);
}

void ObjectListAdapter::Remove(engine::Object* value) {
    if (objectList) objectList->Remove(value);
}

void ObjectVariableSetter::OnEnable() {
    if (objectVariable) objectVariable->SetValue(&object());
}

}  // namespace game
