/*
 * Advances float entries by frame time and copies their values to the materials of a set of
 * renderers. Start must run first, since it builds the list that StartTransition searches.
 * StartTransition queues an entry and enables the component; Update steps the queue, drops
 * finished entries and disables the component once it finds the queue empty.
 */
#include "game/presentation/shader_animator.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

#include <algorithm>

namespace game {

void ShaderAnimator::Start() {
    paramDisabled.clear();
    // Stores addresses of the vector's elements, so shaderParams must not be resized after this or
    // the pointers would dangle.
    for (ShaderParamFloat& p : shaderParams) paramDisabled.push_back(&p);
    if (meshes.empty())
        for (engine::Renderer* r : object().GetComponentsInChildren<engine::Renderer>())
            meshes.emplace_back(r);
}

void ShaderAnimator::StartTransition(const std::string& paramName) {
    for (ShaderParamFloat* p : paramDisabled)
        if (p->param == paramName) {
            paramsEnabled.push_back(p);
            SetEnabled(true);
            return;
        }
}

void ShaderAnimator::AddRenderer(engine::Renderer& renderer) {
    meshes.emplace_back(&renderer);
}

void ShaderAnimator::Update() {
    if (paramsEnabled.empty()) {
        SetEnabled(false);
        return;
    }
    const float deltaTime = world().time.deltaTime;
    // Walked from the back, so erasing an entry keeps the lower indexes still to visit within
    // range.
    for (size_t i = paramsEnabled.size(); i-- > 0;) {
        ShaderParamFloat* p = paramsEnabled[i];
        p->Update(deltaTime);
        // Written before the completion test, so the final value reaches the materials in the
        // frame the entry finishes.
        for (size_t m = meshes.size(); m-- > 0;)
            meshes[m]->material().SetFloat(p->param, p->CurrentValue());
        if (p->IsCompleted()) {
            paramsEnabled.erase(std::find(paramsEnabled.begin(), paramsEnabled.end(), p));
            paramDisabled.push_back(p);
        }
    }
}

}  // namespace game

IMMUNE_REGISTER(game::ShaderAnimator) {
    type.Field("shaderParams", &game::ShaderAnimator::shaderParams)
        .Field("meshes", &game::ShaderAnimator::meshes)
        .Handler("StartTransition", &game::ShaderAnimator::StartTransition);
}
