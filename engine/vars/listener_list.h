#pragma once
// Ordered listeners of a signal or of a value's changes. Calls run on a snapshot of the list, in
// order of (order value, registration); a listener owned by a destroyed object is skipped and
// dropped. A failing listener is logged and the others still run.

#include "engine/core/errors.h"
#include "engine/core/lifetime.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ListenerId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

template <class... Args>
class ListenerList {
  public:
    using Fn = std::function<void(Args...)>;

    // label names the listener in failure messages ("GameManager.OnLevelLoaded on GameManager").
    ListenerId Add(Fn fn, std::string label = {}, int order = 0, const Lifetime* owner = nullptr) {
        auto l = std::make_shared<Listener>();
        l->id = ++nextId_;
        l->order = order;
        l->fn = std::move(fn);
        l->label = std::move(label);
        if (owner) {
            l->owner = owner->Token();
            l->owned = true;
        }
        auto at = std::upper_bound(
            listeners_.begin(), listeners_.end(), order,
            [](int o, const std::shared_ptr<Listener>& x) { return o < x->order; });
        listeners_.insert(at, std::move(l));
        return {nextId_};
    }

    void Remove(ListenerId id) {
        std::erase_if(listeners_, [&](const auto& l) {
            if (l->id != id.value) return false;
            l->removed = true;
            return true;
        });
    }

    void Clear() {
        for (auto& l : listeners_) l->removed = true;
        listeners_.clear();
    }

    int Count() const {
        return int(
            std::count_if(listeners_.begin(), listeners_.end(), [](auto& l) { return l->Live(); }));
    }

    void Invoke(const std::string& source, Args... args) {
        auto snapshot = listeners_;
        bool pruned = false;
        for (auto& l : snapshot) {
            if (l->removed) continue;
            if (!l->Live()) {
                pruned = true;
                continue;
            }
            try {
                l->fn(args...);
            } catch (const std::exception& e) {
                LogError("{} failed (raised by {}): {}", l->label.empty() ? "listener" : l->label,
                         source, e.what());
            } catch (...) {
                LogError("{} failed (raised by {})", l->label.empty() ? "listener" : l->label,
                         source);
            }
        }
        if (pruned) std::erase_if(listeners_, [](const auto& l) { return !l->Live(); });
    }

  private:
    struct Listener {
        uint64_t id = 0;
        int order = 0;
        Fn fn;
        std::string label;
        std::weak_ptr<LifeToken> owner;
        bool owned = false;
        bool removed = false;
        bool Live() const {
            if (!owned) return true;
            auto t = owner.lock();
            return t && t->alive;
        }
    };
    std::vector<std::shared_ptr<Listener>> listeners_;
    uint64_t nextId_ = 0;
};

}  // namespace engine
