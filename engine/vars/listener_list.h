#pragma once
// Ordered listeners of a signal or of a value's changes. Calls run on a snapshot of the list, in
// order of (order value, registration); a listener owned by a destroyed object is skipped and
// dropped. A failing listener is logged and the others still run. A call from inside its own
// dispatch nested too deep is refused (see DispatchChain).

#include "engine/core/errors.h"
#include "engine/core/lifetime.h"
#include "engine/core/log.h"
#include "engine/vars/dispatch_chain.h"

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
        auto l = std::make_unique<Listener>();
        l->id = ++nextId_;
        l->order = order;
        l->fn = std::move(fn);
        l->label = std::move(label);
        if (owner) l->owner = owner->SharedToken();
        auto at = std::upper_bound(
            listeners_.begin(), listeners_.end(), order,
            [](int o, const std::unique_ptr<Listener>& x) { return o < x->order; });
        listeners_.insert(at, std::move(l));
        return {nextId_};
    }

    void Remove(ListenerId id) {
        for (auto& l : listeners_)
            if (l->id == id.value) l->removed = true;
        Prune();
    }

    void Clear() {
        for (auto& l : listeners_) l->removed = true;
        Prune();
    }

    int Count() const {
        return int(std::count_if(listeners_.begin(), listeners_.end(),
                                 [](auto& l) { return !l->removed && l->Live(); }));
    }

    // Whether a call now would run, or be refused as a binding cycle (logged).
    bool Admits(const std::string& source) const { return DispatchChain::Admits(source, depth_); }

    void Invoke(const std::string& source, Args... args) {
        if (!Admits(source)) return;
        // The snapshot lives on a stack shared by every list of this kind: nested calls push
        // above it and pop back, so no call allocates once the stack has grown. Listeners removed
        // meanwhile stay allocated until the outermost call ends.
        std::vector<Listener*>& stack = Snapshots();
        const size_t base = stack.size();
        for (auto& l : listeners_) stack.push_back(l.get());
        const size_t end = stack.size();
        ++depth_;
        {
            DispatchScope scope(source);
            for (size_t i = base; i < end; ++i) {
                Listener& l = *stack[i];
                if (l.removed) continue;
                if (!l.Live()) {
                    l.removed = true;
                    continue;
                }
                try {
                    l.fn(args...);
                } catch (const std::exception& e) {
                    LogError("{} failed (raised by {}): {}", l.label.empty() ? "listener" : l.label,
                             source, e.what());
                } catch (...) {
                    LogError("{} failed (raised by {})", l.label.empty() ? "listener" : l.label,
                             source);
                }
            }
        }
        --depth_;
        stack.resize(base);
        Prune();
    }

  private:
    struct Listener {
        uint64_t id = 0;
        int order = 0;
        Fn fn;
        std::string label;
        std::shared_ptr<const LifeToken> owner;  // empty: owned by nobody, always live
        bool removed = false;
        bool Live() const { return !owner || owner->alive; }
    };

    static std::vector<Listener*>& Snapshots() {
        static std::vector<Listener*> stack;
        return stack;
    }

    // Removed listeners go once no call of this list is running.
    void Prune() {
        if (depth_ == 0) std::erase_if(listeners_, [](const auto& l) { return l->removed; });
    }

    std::vector<std::unique_ptr<Listener>> listeners_;
    uint64_t nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
