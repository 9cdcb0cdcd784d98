/*
 * Turns parameter writes and elapsed game time into a posed object. Lookups of layers and
 * parameters go through Ready, which binds the controller on demand, and a miss is warned about
 * rather than thrown. Each frame Advance takes over a changed controller, binds the rig if needed,
 * advances every layer player and blends their poses into one that the rig applies. The layers
 * share one set of parameter values, which is reset on rebinding.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animator_graph_linker.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/data/codec.h"

#include <algorithm>

namespace engine {

void Animator::Play(const std::string& state) {
    if (!Ready("Play")) return;
    // The search stops at the first layer with a match, so a state of the same name in a later
    // layer needs the overload that takes a layer.
    for (AnimatorLayerPlayer& layer : layers_)
        if (int index = layer.Layer().FindState(state); index >= 0)
            return layer.Play(index, 0.f, *this, parameters_);
    WarnOnce("Play", "controller '" + bound_->name + "' has no state '" + state + "'");
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    AnimatorLayerPlayer* player = LayerAt(layer, "Play");
    if (!player) return;
    int index = player->Layer().FindState(state);
    if (index < 0)
        return WarnOnce("Play", fmt::format("layer {} of controller '{}' has no state '{}'", layer,
                                            bound_->name, state));
    player->Play(index, normalizedTime, *this, parameters_);
}

void Animator::SetTrigger(const std::string& name) {
    WriteParameter(name, AnimatorParameterType::Trigger, 1.0, "SetTrigger");
}

void Animator::ResetTrigger(const std::string& name) {
    WriteParameter(name, AnimatorParameterType::Trigger, 0.0, "ResetTrigger");
}

void Animator::SetFloat(const std::string& name, float value) {
    WriteParameter(name, AnimatorParameterType::Float, value, "SetFloat");
}

void Animator::SetInteger(const std::string& name, int value) {
    WriteParameter(name, AnimatorParameterType::Int, value, "SetInteger");
}

void Animator::SetBool(const std::string& name, bool value) {
    WriteParameter(name, AnimatorParameterType::Bool, value ? 1.0 : 0.0, "SetBool");
}

float Animator::GetFloat(const std::string& name) {
    // An unknown name or a parameter of another kind reads as zero; Float and Int are not
    // converted into each other here.
    int index = ParameterIndex(name, {AnimatorParameterType::Float}, "GetFloat");
    return index >= 0 ? float(parameters_.Value(index)) : 0.f;
}

int Animator::GetInteger(const std::string& name) {
    int index = ParameterIndex(name, {AnimatorParameterType::Int}, "GetInteger");
    return index >= 0 ? int(parameters_.Value(index)) : 0;
}

bool Animator::GetBool(const std::string& name) {
    // Reading accepts both kinds, but writing does not: SetBool on a trigger only warns.
    int index = ParameterIndex(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger},
                               "GetBool");
    return index >= 0 && parameters_.Value(index) != 0.0;
}

int Animator::LayerCount() {
    return Ready("LayerCount") ? int(layers_.size()) : 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) {
    AnimatorLayerPlayer* player = LayerAt(layer, "GetCurrentStateInfo");
    // Without such a layer the default info is returned, which CurrentStateName and NormalizedTime
    // then read from.
    return player ? player->CurrentInfo(parameters_) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) {
    AnimatorLayerPlayer* player = LayerAt(layer, "IsInTransition");
    return player && player->IsInTransition();
}

void Animator::AddStateHook(const std::string& state, std::unique_ptr<AnimatorStateHook> hook,
                            int layer) {
    AnimatorLayerPlayer* player = LayerAt(layer, "AddStateHook");
    // A null hook is dropped without a warning. Otherwise ownership passes to the layer player, so
    // the hook goes away when Rebind clears the layers.
    if (!player || !hook) return;
    int index = player->Layer().FindState(state);
    if (index < 0)
        return WarnOnce("AddStateHook", fmt::format("layer {} of controller '{}' has no state '{}'",
                                                    layer, bound_->name, state));
    player->AddHook(index, std::move(hook));
}

void Animator::Advance(float deltaTime) {
    // This is the one place where a bound animator notices a different controller. It comes before
    // the step test, so the swap happens even at speed 0.
    if (controller.Get() != bound_) Rebind();
    const float step = deltaTime * speed;
    // A zero step skips the layers and the pose alike, so while paused the joints are not written.
    // A negative step passes this test.
    if (!bound_ || step == 0.f) return;
    // Rebind unbinds the rig, so the joints are looked up once per binding, on the first frame
    // that moves.
    if (!rig_.IsBound())
        rig_.Bind(object(), bound_->graph,
                  [&](const AnimationClip& clip, const std::string& problem) {
                      Warn("binding clips", "clip '" + clip.name + "': " + problem);
                  });
    // Every layer is advanced before any is sampled, so the final pose shows all layers at the
    // same moment.
    for (AnimatorLayerPlayer& layer : layers_) layer.Advance(step, *this, parameters_);
    ApplyPose();
}

bool Animator::Ready(std::string_view what) {
    // An existing binding is kept even if the controller field has changed. Code that assigns a
    // controller and calls Play while Advance is looping over the layers therefore does not clear
    // them under the loop.
    if (!bound_) Rebind();
    if (!bound_) WarnOnce(what, "the animator has no controller");
    return bound_ != nullptr;
}

void Animator::Rebind() {
    bound_ = controller.Get();
    // Players built for the old graph must go before new ones are made, and with a null controller
    // the animator is left empty. The warned_ set is kept, so a message already given is not
    // repeated after a swap.
    layers_.clear();
    rig_.Unbind();
    if (!bound_) return;
    AnimatorGraph& graph = bound_->graph;
    // A graph read from data was linked by its codec, so this serves graphs built in code. The
    // flag sits on the shared graph, which spares later animators the work.
    if (!graph.linked)
        AnimatorGraphLinker::Link(graph, [&](const std::string& where, const std::string& message) {
            Warn("linking", fmt::format("controller '{}' {}: {}", bound_->name, where, message));
        });
    // Linking comes first, and the values are then set up from this graph, so values written under
    // an earlier controller do not carry over.
    parameters_.Reset(graph);
    layers_.reserve(graph.layers.size());
    for (size_t i = 0; i < graph.layers.size(); ++i) layers_.emplace_back(graph.layers[i], int(i));
}

AnimatorLayerPlayer* Animator::LayerAt(int layer, std::string_view what) {
    if (!Ready(what)) return nullptr;
    // The sign is tested before the cast, since -1 as size_t would be a huge index. The pointer is
    // valid only until the next Rebind.
    if (layer >= 0 && size_t(layer) < layers_.size()) return &layers_[size_t(layer)];
    WarnOnce(what, fmt::format("controller '{}' has no layer {}", bound_->name, layer));
    return nullptr;
}

int Animator::ParameterIndex(const std::string& name,
                             std::initializer_list<AnimatorParameterType> kinds,
                             std::string_view what) {
    if (!Ready(what)) return -1;
    int index = bound_->graph.FindParameter(name);
    if (index < 0) {
        WarnOnce(what, "controller '" + bound_->name + "' has no parameter '" + name + "'");
        return -1;
    }
    // The index comes from the graph and is used on the parameter values, so both must keep the
    // same order.
    AnimatorParameterType kind = parameters_.Type(index);
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
        WarnOnce(what,
                 fmt::format("'{}' is a {} parameter", name, AnimatorParameterTypeName(kind)));
        return -1;
    }
    return index;
}

// Values of every kind travel as double, which holds each 32-bit int exactly; bools and triggers
// are 1 or 0.
void Animator::WriteParameter(const std::string& name, AnimatorParameterType kind, double value,
                              std::string_view what) {
    if (int index = ParameterIndex(name, {kind}, what); index >= 0) parameters_.Set(index, value);
}

void Animator::ApplyPose() {
    // Starting with no channels set keeps last frame's values out of joints that no layer animates
    // now.
    pose_.Clear(rig_.JointCount());
    for (const AnimatorLayerPlayer& layer : layers_) {
        layer.SamplePose(rig_, parameters_, layerPose_, scratch_);
        // Later layers go over earlier ones. For a channel at rest value 0, a first layer giving
        // 10 at weight 1 yields 10, and a second giving 20 at weight 0.5 yields 15.
        pose_.Overlay(layerPose_, layer.Layer().weight, rig_.Rest());
    }
    rig_.Apply(pose_);
}

void Animator::SendAnimationEvent(const AnimationClip& clip, const AnimationEvent& event) {
    bool handled = false;
    const std::string what = "animation event '" + event.handler + "'";
    // Handlers may add components: index, do not iterate.
    for (size_t i = 0; i < object().Components().size(); ++i) {
        Component& target = *object().Components()[i];
        const TypeInfo* type = TypeRegistry::Get().Find(target.TypeName());
        const HandlerInfo* handler = type ? type->FindHandler(event.handler) : nullptr;
        // Activity is tested just before each call, so a component disabled by an earlier handler
        // of the same event is skipped.
        if (!handler || !handler->argType.empty() || !target.IsActiveAndEnabled()) continue;
        // Set before the call, so the warning below is about a missing handler, not about how the
        // handler fared.
        handled = true;
        Guarded(&target, what, [&] { handler->invoke(target, {}); });
    }
    if (!handled)
        WarnOnce("animation event",
                 fmt::format("clip '{}' calls '{}', which no enabled component of this object "
                             "handles without an argument",
                             clip.name, event.handler));
}

void Animator::Warn(std::string_view what, const std::string& message) {
    LogWarning("{}: {}", DescribeCall(this, what), message);
}

void Animator::WarnOnce(std::string_view what, const std::string& message) {
    // The insert succeeds only for a new key. The key includes the calling method, so the same
    // message from two methods is logged once for each.
    if (warned_.insert(std::string(what) + ": " + message).second) Warn(what, message);
}

}  // namespace engine

IMMUNE_REGISTER(engine::Animator) {
    using engine::Animator;
    type.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Handler("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play))
        .Handler("SetTrigger", &Animator::SetTrigger)
        .Handler("ResetTrigger", &Animator::ResetTrigger);
}
