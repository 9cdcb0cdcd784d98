#pragma once
// The joints one animator drives: every transform a clip of its graph names, found by path below
// the animator's object, with the local transform each had when bound (its rest pose). Every
// channel some clip animates is written each frame: where no playing motion sets it, it returns
// to its rest value instead of freezing wherever the last motion left it.

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_pose.h"
#include "engine/anim/animator_graph.h"
#include "engine/core/lifetime.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Object;

class AnimatorRig {
  public:
    using Problem = std::function<void(const AnimationClip& clip, const std::string& message)>;

    // Each clip is bound once: its missing joints (whose curves are ignored) and a length that
    // makes it a still pose are reported then.
    void Bind(Object& root, const AnimatorGraph& graph, const Problem& problem);
    bool IsBound() const { return bound_; }
    void Unbind();

    size_t JointCount() const { return joints_.size(); }
    const AnimationPose& Rest() const { return rest_; }
    // Joint per curve of clip (-1: missing); empty for a clip the graph did not have when bound.
    const std::vector<int>& JointsOf(const AnimationClip& clip) const;
    // Joints destroyed since binding are skipped.
    void Apply(const AnimationPose& pose) const;

  private:
    void BindClip(Object& root, const AnimationClip& clip, const Problem& problem);
    int JointAt(Object& root, const std::string& path);

    bool bound_ = false;
    std::vector<Ref<Object>> joints_;
    AnimationPose rest_;
    std::vector<uint8_t> animated_;  // per joint, the channels some clip has keys for
    std::map<std::string, int, std::less<>> jointByPath_;
    std::map<const AnimationClip*, std::vector<int>> curveJoints_;
};

}  // namespace engine
