#pragma once
// The signals and values whose listeners are running right now, outermost first. A raise from
// inside its own dispatch nested too deep is a binding cycle in scene data ("requestLevel" bound
// to a handler that raises "requestLevel"): it is refused and logged with the chain, so the game
// goes on instead of overflowing its stack.

#include <string>
#include <vector>

namespace engine {

class DispatchChain {
  public:
    // Nested dispatches of one signal allowed before a further raise is refused.
    static constexpr int kMaxNestedRaises = 8;

    // Whether a raise of `name`, already `nested` deep in its own dispatch, may run; logs the
    // refusal with the chain otherwise.
    static bool Admits(const std::string& name, int nested);
    static void Enter(const std::string& name);
    static void Leave();
    // "requestLevel > dataLoaded > requestLevel".
    static std::string Describe(const std::string& next);

  private:
    static std::vector<const std::string*>& Names();
};

// Enter and Leave around one dispatch.
class DispatchScope {
  public:
    explicit DispatchScope(const std::string& name) { DispatchChain::Enter(name); }
    ~DispatchScope() { DispatchChain::Leave(); }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

}  // namespace engine
