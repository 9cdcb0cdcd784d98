#pragma once
// One material property a ShaderAnimator can animate: an authored record inside its list. The
// animator drives it through these operations; the base ones do nothing.

#include <string>

namespace game {

template <class T>
class ShaderParamInfo {
  public:
    virtual ~ShaderParamInfo() = default;

    std::string param;
    float duration = 1.f;
    T initialValue{};
    T finalValue{};

    virtual void Start() {}
    virtual void Update(T) {}
    virtual bool IsCompleted() const { return false; }
    virtual T CurrentValue() const { return currentValue; }

  protected:
    T currentValue{};
};

}  // namespace game
