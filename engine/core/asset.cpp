/*
 * Names an asset by its most derived type, because typeid of a dereferenced polymorphic object
 * looks at the runtime type.
 */
#include "engine/core/asset.h"

#include "engine/core/lifetime.h"

namespace engine {

std::string Asset::KindName() const {
    return DemangledName(typeid(*this));
}

}  // namespace engine
