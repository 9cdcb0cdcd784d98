/*
 * Keeps the view as a chain of shots: the head holds the live camera, and from leads to what it is
 * still blending out of. Update puts a new head on when the live camera changes, then evaluates
 * the chain recursively. Shots that are done go back to the spares for later changes to reuse.
 */
#include "engine/camera_rig/shot_mixer.h"

#include "engine/camera_rig/virtual_camera_base.h"
#include "engine/core/lifetime.h"

namespace engine {

// A camera, and the shot the view is still blending out of, if any.
struct ShotMixer::Shot {
    Ref<VirtualCameraBase> camera;
    std::optional<CameraState> last;
    std::unique_ptr<Shot> from;
    CameraBlendDefinition blend;
    float elapsed = 0.f;

    std::optional<CameraState> Evaluate(const RigFrame& frame, Spares& spares) {
        VirtualCameraBase* c = camera.Get();
        if (c && c->IsActiveAndEnabled()) last = c->StateAt(frame);
        if (!from) return last;
        // Counts the frame of the change too: with a duration of 0.5 and frames of 0.1, the first
        // blend is already at 0.2.
        elapsed += frame.deltaTime;
        const std::optional<CameraState> out = from->Evaluate(frame, spares);
        // A whole number of frames may add up to a hair below the duration.
        if (elapsed + 1e-5f >= float(blend.duration) || !out || !last) {
            Recycle(std::move(from), spares);
            return last ? last : out;
        }
        return BlendStates(*out, *last, EaseValue(blend.ease, elapsed / float(blend.duration)));
    }
};

void ShotMixer::Recycle(std::unique_ptr<Shot> shot, Spares& spares) {
    while (shot) {
        // Detached first, since resetting the shot would otherwise free the rest of the chain.
        std::unique_ptr<Shot> next = std::move(shot->from);
        *shot = Shot{};
        spares.push_back(std::move(shot));
        shot = std::move(next);
    }
}

ShotMixer::ShotMixer() {
    // A cut and a blend or two running at once: camera changes in a race make no shots.
    constexpr int kSpareShots = 4;
    spares_.reserve(2 * kSpareShots);
    for (int i = 0; i < kSpareShots; ++i) spares_.push_back(std::make_unique<Shot>());
}

ShotMixer::~ShotMixer() = default;

std::optional<CameraState> ShotMixer::Update(VirtualCameraBase* live,
                                             const CameraBlendDefinition& defaultBlend,
                                             const std::vector<CameraBlendRule>& rules,
                                             const RigFrame& frame) {
    if (!live) {
        // Forgets the old view, so the next live camera appears at once, without a blend.
        Recycle(std::move(shot_), spares_);
        return std::nullopt;
    }
    if (!shot_ || shot_->camera.Get() != live) {
        std::unique_ptr<Shot> next;
        if (spares_.empty()) {
            next = std::make_unique<Shot>();
        } else {
            next = std::move(spares_.back());
            spares_.pop_back();
        }
        next->camera = live;
        next->blend = ChooseBlend(rules, defaultBlend, shot_ ? shot_->camera.Get() : nullptr, live);
        if (shot_ && !next->blend.IsCut()) next->from = std::move(shot_);
        // After a blend has taken the old chain this does nothing; on a cut it recycles the whole
        // chain, running blends included.
        Recycle(std::move(shot_), spares_);
        shot_ = std::move(next);
    }
    return shot_->Evaluate(frame, spares_);
}

VirtualCameraBase* ShotMixer::Live() const {
    return shot_ ? shot_->camera.Get() : nullptr;
}

bool ShotMixer::IsBlending() const {
    return shot_ && shot_->from;
}

}  // namespace engine
