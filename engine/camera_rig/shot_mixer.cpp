/*
 * Keeps a chain of shots, newest first, each owning the older shot it is still blending out of.
 * Update puts a new shot at the head when the live camera changes, then evaluates the chain
 * recursively, so an interrupted blend keeps running beneath the new one. Evaluating also advances
 * the blend clocks, so Update belongs once in each frame.
 */
#include "engine/camera_rig/shot_mixer.h"

#include "engine/camera_rig/virtual_camera_base.h"
#include "engine/core/lifetime.h"

namespace engine {

// A camera, and the shot the view is still blending out of, if any.
struct ShotMixer::Shot {
    Ref<VirtualCameraBase> camera;
    // Refreshed only while the camera is active; otherwise the old value is what gets shown.
    std::optional<CameraState> last;
    std::unique_ptr<Shot> from;
    CameraBlendDefinition blend;
    float elapsed = 0.f;

    std::optional<CameraState> Evaluate(const RigFrame& frame) {
        VirtualCameraBase* c = camera.Get();
        if (c && c->IsActiveAndEnabled()) last = c->StateAt(frame);
        if (!from) return last;
        elapsed += frame.deltaTime;
        const std::optional<CameraState> out = from->Evaluate(frame);
        // A whole number of frames may add up to a hair below the duration.
        if (elapsed + 1e-5f >= float(blend.duration) || !out || !last) {
            // Frees the whole older chain. A side without a state ends the blend too, as there is
            // nothing to mix.
            from.reset();
            return last ? last : out;
        }
        // Elapsed is below the duration here: 0.2 s into a 0.8 s blend asks the ease for 0.25.
        return BlendStates(*out, *last, EaseValue(blend.ease, elapsed / float(blend.duration)));
    }
};

// Defined here because destroying the unique_ptr needs the complete Shot, which the header only
// declares.
ShotMixer::ShotMixer() = default;
ShotMixer::~ShotMixer() = default;

std::optional<CameraState> ShotMixer::Update(VirtualCameraBase* live,
                                             const CameraBlendDefinition& defaultBlend,
                                             const std::vector<CameraBlendRule>& rules,
                                             const RigFrame& frame) {
    if (!live) {
        // Forgetting the shot means the next live camera appears without a blend.
        shot_.reset();
        return std::nullopt;
    }
    if (!shot_ || shot_->camera.Get() != live) {
        auto next = std::make_unique<Shot>();
        next->camera = live;
        // Must run before shot_ is moved, since the rules are matched against the outgoing camera.
        next->blend = ChooseBlend(rules, defaultBlend, shot_ ? shot_->camera.Get() : nullptr, live);
        if (shot_ && !next->blend.IsCut()) next->from = std::move(shot_);
        shot_ = std::move(next);
    }
    return shot_->Evaluate(frame);
}

VirtualCameraBase* ShotMixer::Live() const {
    return shot_ ? shot_->camera.Get() : nullptr;
}

bool ShotMixer::IsBlending() const {
    return shot_ && shot_->from;
}

}  // namespace engine
