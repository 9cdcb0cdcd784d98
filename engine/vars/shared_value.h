#pragma once
// Named values read and written by several components. Writing stores at once; change listeners
// run only when the new value differs from the old one.

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/vars/listener_list.h"

namespace engine {

template <class T>
class SharedValue : public Asset {
  public:
    using Fn = typename ListenerList<T>::Fn;

    const T& Value() const { return value; }
    void SetValue(const T& v) {
        if (value == v) return;
        value = v;
        changed_.Invoke(name, value);
    }
    ListenerId AddChangeListener(Fn fn, std::string label = {}, int order = 0,
                                 const Lifetime* owner = nullptr) {
        return changed_.Add(std::move(fn), std::move(label), order, owner);
    }
    void RemoveChangeListener(ListenerId id) { changed_.Remove(id); }

    // Authored start value (the field "value").
    T value{};

  private:
    ListenerList<T> changed_;
};

// Each kind is its own class so that scene data and messages name it.
template <class Self, class T>
class SharedKind : public SharedValue<T> {
  public:
    std::unique_ptr<Asset> CloneLocal() const override {
        auto copy = std::make_unique<Self>();
        copy->name = this->name;
        copy->value = this->value;
        return copy;
    }
};

class SharedInt : public SharedKind<SharedInt, int> {};
class SharedFloat : public SharedKind<SharedFloat, float> {};
class SharedBool : public SharedKind<SharedBool, bool> {};
class SharedVec2 : public SharedKind<SharedVec2, vec2> {};
class SharedObject : public SharedKind<SharedObject, Ref<Object>> {};

}  // namespace engine
