#pragma once
// Weak handles: a Ref reads as empty once the thing it points to is destroyed. A handle keeps a
// small token alive rather than its target.

#include "engine/core/errors.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point to (objects, components).
class Lifetime {
  public:
    Lifetime() : token_(std::make_shared<LifeToken>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { token_->alive = false; }

    bool IsAlive() const { return token_->alive; }
    std::weak_ptr<LifeToken> Token() const { return token_; }
    // Keeps the token, not the thing: reading it costs no lock.
    std::shared_ptr<const LifeToken> SharedToken() const { return token_; }

  protected:
    void MarkDead() { token_->alive = false; }

  private:
    std::shared_ptr<LifeToken> token_;
};

std::string DemangledName(const std::type_info& type);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = target->SharedToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}

    // The target, or null when it was never set or has been destroyed.
    T* Get() const { return ptr_ && token_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Require(); }
    T& operator*() const { return Require(); }
    T& Require() const {
        T* p = Get();
        if (!p) throw MissingReferenceError("missing reference to " + DemangledName(typeid(T)));
        return *p;
    }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    T* ptr_ = nullptr;
    // Held strongly: the token outlives its owner, so that reading a handle needs no lock.
    std::shared_ptr<const LifeToken> token_;
};

}  // namespace engine
