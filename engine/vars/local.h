#pragma once
// Per-object copies of a shared value or signal, so that each rival has its own speed, rung and
// signals. Scene data names the shared asset; instantiating a template gives every component of
// that instance the same fresh copy, started from the shared asset's value.

#include "engine/core/asset.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

namespace engine {

template <class T>
class Local {
  public:
    using Target = T;

    Local() = default;
    explicit Local(T* copy) : copy_(copy) {}

    T* Get() const { return copy_.Get(); }
    explicit operator bool() const { return bool(copy_); }
    T* operator->() const { return copy_.operator->(); }
    T& operator*() const { return *copy_; }

  private:
    AssetRef<T> copy_;
};

class LocalFloat : public Local<SharedFloat> {
    using Local::Local;
};
class LocalInt : public Local<SharedInt> {
    using Local::Local;
};
class LocalSignal : public Local<Signal> {
    using Local::Local;
};

}  // namespace engine
