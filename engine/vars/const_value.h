#pragma once
// Named constants, read like shared values.

#include "engine/core/asset.h"

namespace engine {

template <class T>
class ConstValue : public Asset {
  public:
    const T& Value() const { return value; }
    T value{};
};

class ConstFloat : public ConstValue<float> {};
class ConstBool : public ConstValue<bool> {};

}  // namespace engine
