#pragma once
// The failures game code raises on broken wiring, and the guard that contains any failure at the
// call that caused it.

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class Component;

// A required reference (asset, object, component) was empty or destroyed.
class MissingReferenceError : public std::runtime_error {
  public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

// Where a failure happened, for the log line: "<what> on <object path> (<component type>)".
std::string DescribeCall(const Component* component, std::string_view what);

// Runs fn; a failure is logged with the object's and the component's names and ends only this call.
// Returns false when fn failed.
template <class F>
bool Guarded(const Component* component, std::string_view what, F&& fn);

void LogFailure(const Component* component, std::string_view what, std::string_view error);

// Inlined: the frame loop calls it for every hook of every component.
template <class F>
[[gnu::always_inline]] inline bool Guarded(const Component* component, std::string_view what,
                                           F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        LogFailure(component, what, e.what());
    } catch (...) {
        LogFailure(component, what, "unknown failure");
    }
    return false;
}

}  // namespace engine
