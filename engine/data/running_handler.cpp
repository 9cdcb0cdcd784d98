#include "engine/data/running_handler.h"

namespace engine {

namespace {
// Everything runs on the frame loop's thread.
std::vector<RunningHandler>& Stack() {
    static std::vector<RunningHandler> stack;
    return stack;
}
}  // namespace

const std::vector<RunningHandler>& RunningHandlers() {
    return Stack();
}

RunningHandlerScope::RunningHandlerScope(const Component& target, const HandlerInfo& handler) {
    Stack().push_back({&target, &handler});
}

RunningHandlerScope::~RunningHandlerScope() {
    Stack().pop_back();
}

}  // namespace engine
