// Registration of the shared-value and event kinds, so that asset files can create them.

#include "engine/data/codec.h"
#include "engine/data/type_registry.h"
#include "engine/vars/const_value.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

// Each block adds one type to the registry and names the members that JSON may set, with the first
// argument of Field as the key used in the data. The signals need no values, so their blocks add
// no fields.
IMMUNE_REGISTER(engine::Signal) {}
IMMUNE_REGISTER(engine::IntSignal) {}
IMMUNE_REGISTER(engine::Vec2Signal) {}

// For an asset with "fields": {"value": 3}, ReadFields looks up "value", finds this entry and
// reads 3 into the member.
IMMUNE_REGISTER(engine::SharedInt) {
    type.Field("value", &engine::SharedInt::value);
}
IMMUNE_REGISTER(engine::SharedFloat) {
    type.Field("value", &engine::SharedFloat::value);
}
IMMUNE_REGISTER(engine::SharedBool) {
    type.Field("value", &engine::SharedBool::value);
}
IMMUNE_REGISTER(engine::SharedVec2) {
    type.Field("value", &engine::SharedVec2::value);
}
IMMUNE_REGISTER(engine::SharedObject) {
    type.Field("value", &engine::SharedObject::value);
}

IMMUNE_REGISTER(engine::ConstFloat) {
    type.Field("value", &engine::ConstFloat::value);
}
IMMUNE_REGISTER(engine::ConstBool) {
    type.Field("value", &engine::ConstBool::value);
}

// The lists are filled through "items", not "value".
IMMUNE_REGISTER(engine::ObjectList) {
    type.Field("items", &engine::ObjectList::items);
}
IMMUNE_REGISTER(engine::IntList) {
    type.Field("items", &engine::IntList::items);
}
IMMUNE_REGISTER(engine::Vec3List) {
    type.Field("items", &engine::Vec3List::items);
}
