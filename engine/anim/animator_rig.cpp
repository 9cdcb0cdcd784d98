/*
 * Ties clips to the objects they move. Binding gives each joint found an index shared by joints_,
 * rest_ and animated_, and stores for each clip the joint index of each curve. Clips are then
 * sampled into poses through those lists, and Apply writes a pose back to the objects by the same
 * index.
 */
#include "engine/anim/animator_rig.h"

#include "engine/core/object.h"

#include <fmt/format.h>

namespace engine {

void AnimatorRig::Bind(Object& root, const AnimatorGraph& graph, const Problem& problem) {
    // Binding again starts afresh, so the rest pose is whatever the transforms hold now.
    Unbind();
    bound_ = true;
    for (const AnimatorLayer& layer : graph.layers)
        for (const AnimatorState& state : layer.states)
            if (const AnimationClip* clip = state.clip.Get(); clip && !curveJoints_.count(clip))
                BindClip(root, *clip, problem);
}

void AnimatorRig::Unbind() {
    bound_ = false;
    joints_.clear();
    rest_.Clear(0);
    animated_.clear();
    jointByPath_.clear();
    curveJoints_.clear();
}

void AnimatorRig::BindClip(Object& root, const AnimationClip& clip, const Problem& problem) {
    if (clip.length <= 0.f)
        problem(clip, fmt::format("its length {} s is not above 0; it plays as a still pose",
                                  clip.length));
    std::vector<int>& joints = curveJoints_[&clip];
    for (const AnimationCurve& curve : clip.curves) {
        int joint = JointAt(root, curve.path);
        // Missing joints are stored as -1 too, which keeps the list in step with clip.curves.
        joints.push_back(joint);
        if (joint < 0)
            problem(clip, "it names the joint '" + curve.path +
                              "', which is missing; its curve is ignored");
        else
            animated_[size_t(joint)] |= curve.Channels();
    }
}

int AnimatorRig::JointAt(Object& root, const std::string& path) {
    // Clips naming the same path share one joint, whose rest pose is taken once. Missing paths are
    // not remembered, so each clip reports its own.
    if (auto it = jointByPath_.find(path); it != jointByPath_.end()) return it->second;
    Object* joint = root.Find(path);
    if (!joint) return -1;
    // The next free index; the three lists below must grow together to stay aligned.
    int index = int(joints_.size());
    joints_.emplace_back(joint);
    const Transform& t = joint->transform;
    rest_.Add({t.LocalPosition(), t.LocalRotation(), t.LocalScale(),
               kChannelPosition | kChannelRotation | kChannelScale});
    animated_.push_back(0);
    jointByPath_.emplace(path, index);
    return index;
}

const std::vector<int>& AnimatorRig::JointsOf(const AnimationClip& clip) const {
    // Gives the returned reference something lasting to point to when the clip is unknown.
    static const std::vector<int> kNone;
    auto it = curveJoints_.find(&clip);
    return it == curveJoints_.end() ? kNone : it->second;
}

void AnimatorRig::Apply(const AnimationPose& pose) const {
    for (size_t j = 0; j < joints_.size() && j < pose.Size(); ++j) {
        Object* joint = joints_[j].Get();
        if (!joint) continue;
        const JointPose& p = pose[j];
        const JointPose& rest = rest_[j];
        Transform& t = joint->transform;
        // Channels that no bound clip animates are left alone: a joint with only rotation keys
        // keeps the position other code gives it.
        if (animated_[j] & kChannelPosition)
            t.SetLocalPosition(p.Has(kChannelPosition) ? p.position : rest.position);
        if (animated_[j] & kChannelRotation)
            t.SetLocalRotation(p.Has(kChannelRotation) ? p.rotation : rest.rotation);
        if (animated_[j] & kChannelScale)
            t.SetLocalScale(p.Has(kChannelScale) ? p.scale : rest.scale);
    }
}

}  // namespace engine
