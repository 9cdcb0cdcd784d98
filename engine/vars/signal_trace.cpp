/*
 * Holds one hook for the whole program, empty until SetHook; Report does nothing while it is
 * empty.
 */
#include "engine/vars/signal_trace.h"

namespace engine {

SignalTrace::Hook& SignalTrace::Current() {
    static Hook hook;
    return hook;
}

void SignalTrace::SetHook(Hook hook) {
    Current() = std::move(hook);
}

void SignalTrace::Report(const std::string& signal, std::optional<int> payload) {
    if (auto& hook = Current()) hook({signal, payload});
}

}  // namespace engine
