#pragma once
// A float property that climbs by what each Update adds until its magnitude passes that of
// finalValue, then holds finalValue exactly.

#include "engine/data/type_registry.h"
#include "game/presentation/shader_param_info.h"

namespace game {

class ShaderParamFloat : public ShaderParamInfo<float> {
  public:
    void Start() override;
    void Update(float value) override;
    bool IsCompleted() const override;
};

}  // namespace game
