#pragma once
// The handlers bound in scene data that are running now, innermost last: a handler that raises a
// signal runs the next handler inside its own call.

#include <vector>

namespace engine {

class Component;
struct HandlerInfo;

struct RunningHandler {
    const Component* target;
    const HandlerInfo* handler;
};

const std::vector<RunningHandler>& RunningHandlers();

// Marks a bound handler as running for its lifetime.
class RunningHandlerScope {
  public:
    RunningHandlerScope(const Component& target, const HandlerInfo& handler);
    ~RunningHandlerScope();
    RunningHandlerScope(const RunningHandlerScope&) = delete;
    RunningHandlerScope& operator=(const RunningHandlerScope&) = delete;
};

}  // namespace engine
