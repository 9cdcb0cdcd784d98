#pragma once
// Hands each physics contact of its object (begin, every step while it lasts, end) to callbacks
// set in code; each may be left empty.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/physics/collision.h"

#include <functional>

namespace game {

class CollisionCallbacks : public engine::Component {
  public:
    using Callback = std::function<void(const engine::Collision&)>;

    Callback ContactEnterCallback;
    Callback ContactStayCallback;
    Callback ContactExitCallback;

    void OnCollisionEnter(const engine::Collision& c) override { Call(ContactEnterCallback, c); }
    void OnCollisionStay(const engine::Collision& c) override { Call(ContactStayCallback, c); }
    void OnCollisionExit(const engine::Collision& c) override { Call(ContactExitCallback, c); }

  private:
    static void Call(const Callback& callback, const engine::Collision& c) {
        if (callback) callback(c);
    }
};

}  // namespace game
