#pragma once
// A value that is either a constant authored in place or a reference to a shared value; reading
// gives the current value, writing writes through (or replaces the constant).

#include "engine/core/asset.h"
#include "engine/vars/shared_value.h"

namespace engine {

template <class T, class Shared>
class ValueRef {
  public:
    using ValueType = T;
    using SharedType = Shared;

    ValueRef() = default;
    ValueRef(T constantValue) : constant(constantValue) {}
    ValueRef(Shared* shared) : useConstant(shared == nullptr), variable(shared) {}

    T Value() const { return useConstant ? constant : variable->Value(); }
    void SetValue(const T& v) {
        if (useConstant)
            constant = v;
        else
            variable->SetValue(v);
    }

    bool useConstant = true;
    T constant{};
    AssetRef<Shared> variable;
};

class IntRef : public ValueRef<int, SharedInt> {
    using ValueRef::ValueRef;
};
class FloatRef : public ValueRef<float, SharedFloat> {
    using ValueRef::ValueRef;
};
class ObjectRef : public ValueRef<Ref<Object>, SharedObject> {
    using ValueRef::ValueRef;
};

}  // namespace engine
