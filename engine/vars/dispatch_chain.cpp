/*
 * Keeps one stack of the names being dispatched, shared by all listener lists, and reads it only
 * to word the refusal; the nesting depth comes from the caller.
 */
#include "engine/vars/dispatch_chain.h"

#include "engine/core/log.h"

namespace engine {

std::vector<const std::string*>& DispatchChain::Names() {
    static std::vector<const std::string*> names;
    return names;
}

bool DispatchChain::Admits(const std::string& name, int nested) {
    // Depths 0 to 7 pass; 8 is refused.
    if (nested < kMaxNestedRaises) return true;
    LogError(
        "'{}' raised inside its own dispatch {} deep, a binding cycle ({}): this raise is "
        "refused",
        name, nested, Describe(name));
    return false;
}

void DispatchChain::Enter(const std::string& name) {
    // Stores only the address, so the string must outlive the matching Leave.
    Names().push_back(&name);
}

void DispatchChain::Leave() {
    Names().pop_back();
}

std::string DispatchChain::Describe(const std::string& next) {
    std::string out;
    for (const std::string* name : Names()) out += (name->empty() ? "(unnamed)" : *name) + " > ";
    return out + next;
}

}  // namespace engine
