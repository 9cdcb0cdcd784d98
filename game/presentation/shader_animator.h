#pragma once
// Drives named float properties of a group of renderers' materials toward their final values on
// request: StartTransition wakes it, and it switches its per-frame step off again once nothing
// runs. Each running entry climbs by the frame time (one unit per second) from where it stood;
// the entries keep their values between transitions.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/render/renderer.h"
#include "game/presentation/shader_param_float.h"

#include <string>
#include <vector>

namespace game {

class ShaderAnimator : public engine::Component {
  public:
    void Start() override;
    void Update() override;

    // Starts the idle entry whose param is paramName (exactly); an unknown name does nothing.
    void StartTransition(const std::string& paramName);
    void AddRenderer(engine::Renderer& renderer);

    int RunningCount() const { return int(paramsEnabled.size()); }

  private:
    std::vector<ShaderParamFloat> shaderParams;
    // Empty: the renderers on this object and below it, found before the first frame.
    std::vector<engine::Ref<engine::Renderer>> meshes;
    // Both lists point into shaderParams: an entry keeps its value as it moves between them.
    std::vector<ShaderParamFloat*> paramsEnabled;
    std::vector<ShaderParamFloat*> paramDisabled;

    IMMUNE_REFLECT(ShaderAnimator);
};

}  // namespace game
