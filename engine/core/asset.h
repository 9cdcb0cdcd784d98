#pragma once
// Named assets that live for the whole run: shared values, signals, data records.

#include <memory>
#include <string>

namespace engine {

class Asset {
  public:
    virtual ~Asset() = default;

    std::string name;

    // A per-object copy started from this asset, or null when the kind has none.
    virtual std::unique_ptr<Asset> CloneLocal() const { return nullptr; }
    // The registered type name ("SharedInt", "LevelData", ...), for messages and dumps.
    virtual std::string KindName() const;
};

// Required asset reference: reading an empty one ends the current call with a missing-reference
// failure that names the asset kind.
template <class T>
class AssetRef {
  public:
    AssetRef() = default;
    AssetRef(T* asset) : ptr_(asset) {}

    T* Get() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    T* operator->() const { return &Require(); }
    T& operator*() const { return Require(); }
    T& Require() const;
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.ptr_ == b.ptr_; }

  private:
    T* ptr_ = nullptr;
};

}  // namespace engine

#include "engine/core/errors.h"
#include "engine/core/lifetime.h"

template <class T>
T& engine::AssetRef<T>::Require() const {
    if (!ptr_) throw MissingReferenceError("missing reference to " + DemangledName(typeid(T)));
    return *ptr_;
}
