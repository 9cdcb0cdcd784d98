/*
 * Registers the fields of a blend rule and picks the blend for a change of shot.
 */
#include "engine/camera_rig/camera_blend_rule.h"

#include "engine/camera_rig/virtual_camera_base.h"
#include "engine/data/codec.h"

IMMUNE_REGISTER(engine::CameraBlendRule) {
    type.Field("from", &engine::CameraBlendRule::from)
        .Field("to", &engine::CameraBlendRule::to)
        .Field("blend", &engine::CameraBlendRule::blend);
}

namespace engine {

const CameraBlendDefinition& ChooseBlend(const std::vector<CameraBlendRule>& rules,
                                         const CameraBlendDefinition& fallback,
                                         const VirtualCameraBase* from,
                                         const VirtualCameraBase* to) {
    // Order decides: a rule with both sides empty matches every change and hides the rules after
    // it. The result refers into rules or to fallback, so it is valid only as long as they are.
    for (const CameraBlendRule& rule : rules) {
        const VirtualCameraBase* ruleFrom = rule.from.Get();
        const VirtualCameraBase* ruleTo = rule.to.Get();
        if ((!ruleFrom || ruleFrom == from) && (!ruleTo || ruleTo == to)) return rule.blend;
    }
    return fallback;
}

}  // namespace engine
