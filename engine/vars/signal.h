#pragma once
// Event channels: raising one runs its listeners synchronously before Raise returns.

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/vars/listener_list.h"
#include "engine/vars/signal_trace.h"

#include <functional>
#include <string>
#include <type_traits>

namespace engine {

template <class... Args>
class SignalOf : public Asset {
  public:
    using Fn = typename ListenerList<Args...>::Fn;

    ListenerId AddListener(Fn fn, std::string label = {}, int order = 0,
                           const Lifetime* owner = nullptr) {
        return listeners_.Add(std::move(fn), std::move(label), order, owner);
    }
    void RemoveListener(ListenerId id) { listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }
    int ListenerCount() const { return listeners_.Count(); }

    void Raise(Args... args) {
        if constexpr (sizeof...(Args) == 1 && (std::is_same_v<Args, int> && ...))
            SignalTrace::Report(name, args...);
        else
            SignalTrace::Report(name);
        listeners_.Invoke(name, args...);
    }

  private:
    ListenerList<Args...> listeners_;
};

class Signal : public SignalOf<> {
  public:
    std::unique_ptr<Asset> CloneLocal() const override;
};

class IntSignal : public SignalOf<int> {
  public:
    std::unique_ptr<Asset> CloneLocal() const override;
};

class Vec2Signal : public SignalOf<vec2> {
  public:
    std::unique_ptr<Asset> CloneLocal() const override;
};

// What bindings see of a signal that carries an asset: the kind it carries and a listener that
// takes the asset as such.
class AssetSignal {
  public:
    virtual ~AssetSignal() = default;
    virtual std::string PayloadKind() const = 0;
    virtual ListenerId AddAssetListener(std::function<void(Asset*)> fn, std::string label,
                                        int order, const Lifetime* owner) = 0;
};

// A signal that carries one asset of kind T (a sound set, say).
template <class T>
class AssetSignalOf : public SignalOf<T*>, public AssetSignal {
  public:
    std::string PayloadKind() const override { return DemangledName(typeid(T)); }
    ListenerId AddAssetListener(std::function<void(Asset*)> fn, std::string label, int order,
                                const Lifetime* owner) override {
        return this->AddListener([fn = std::move(fn)](T* asset) { fn(asset); }, std::move(label),
                                 order, owner);
    }
};

}  // namespace engine
