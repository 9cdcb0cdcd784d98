#include "engine/vars/signal.h"

namespace engine {

namespace {
// A per-object copy keeps the name, so traces read the same for every runner.
template <class T>
std::unique_ptr<Asset> FreshCopy(const T& shared) {
    auto copy = std::make_unique<T>();
    copy->name = shared.name;
    return copy;
}
}  // namespace

std::unique_ptr<Asset> Signal::CloneLocal() const {
    return FreshCopy(*this);
}
std::unique_ptr<Asset> IntSignal::CloneLocal() const {
    return FreshCopy(*this);
}
std::unique_ptr<Asset> Vec2Signal::CloneLocal() const {
    return FreshCopy(*this);
}

}  // namespace engine
