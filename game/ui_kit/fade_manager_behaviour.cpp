/*
 * Runs a cover fade as a small state machine: a start call records the direction, resets the
 * clock, shows the image and enables the component, and Update then advances the clock and writes
 * the progress until the curve ends. Awake must have run first, because it finds the image and
 * gives it the material that the later steps write to. The enabled flag doubles as the "fade
 * running" state.
 */
#include "game/ui_kit/fade_manager_behaviour.h"

#include "engine/anim/keyframe_codec.h"
#include "engine/core/errors.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

#include <algorithm>
#include <stdexcept>

IMMUNE_REGISTER(game::FadeManagerBehaviour) {
    using F = game::FadeManagerBehaviour;
    type.Field("fadeMaterial", &F::fadeMaterial)
        .Field("transition", &F::transition)
        .Field("timeScale", &F::timeScale)
        .Field("fadeCompleted", &F::fadeCompleted)
        .Field("startFaded", &F::startFaded)
        .Handler("StartFade", &F::StartFade)
        .Handler("StartFadeIn", &F::StartFadeIn)
        .Handler("StartFadeOut", &F::StartFadeOut)
        .Handler("StartFadeOutIfCovered", &F::StartFadeOutIfCovered);
}

namespace game {

// The cover: the first image on this object or, failing that, on an active object below it.
void FadeManagerBehaviour::Awake() {
    image = object().GetComponentInChildren<engine::Image>();
    engine::Image& cover = image.Require();
    cover.material = fadeMaterial;
    const bool covered = startFaded->Value();
    if (covered) CoverMaterial().SetFloat(kProgress, 1.f);
    cover.object().SetActive(covered);
}

engine::Material& FadeManagerBehaviour::CoverMaterial() const {
    return *image->material;
}

void FadeManagerBehaviour::StartFade(bool fadeIn_) {
    engine::SharedBool& faded = *startFaded;
    // The flag stands for a cover put up by Awake, and clearing it makes the shortcut work once;
    // the next fade-in runs the curve.
    if (faded.Value() && fadeIn_) {
        // Already covered: the fade-in is over before it starts, and says so a frame later.
        faded.SetValue(false);
        StartRoutine(RaiseNextFrame());
        return;
    }
    fadeIn = fadeIn_;
    SetEnabled(true);
    image->object().SetActive(true);
    // Starting during a fade restarts the curve from its beginning in the new direction.
    time = 0.f;
}

engine::Routine FadeManagerBehaviour::RaiseNextFrame() {
    // The signal is looked up after the wait, so one assigned in the meantime is the one raised.
    co_await engine::WaitSeconds{0.0};
    fadeCompleted->Raise();
}

void FadeManagerBehaviour::StartFadeIn(engine::Signal* onComplete) {
    fadeCompleted = onComplete;
    StartFade(true);
}

void FadeManagerBehaviour::StartFadeOut(engine::Signal* onComplete) {
    fadeCompleted = onComplete;
    StartFade(false);
}

void FadeManagerBehaviour::StartFadeOutIfCovered(engine::Signal* onComplete) {
    if (image->object().ActiveSelf()) StartFadeOut(onComplete);
}

void FadeManagerBehaviour::Update() {
    if (transition.empty())
        throw std::out_of_range("the fade curve of '" + object().Path() + "' has no keys");
    const float end = transition.back().time;
    // Clamping makes the last step land exactly on the end, which the equality test below relies
    // on: with end 0.5, 0.49 plus 0.02 gives 0.5.
    time = std::min(time + world().time.deltaTime * timeScale->Value(), end);
    const float v = engine::SampleKeys(transition, time,
                                       [](float a, float b, float t) { return a + (b - a) * t; });
    // A fade-out uses the same curve mirrored: a sample of 0.25 writes 0.75.
    CoverMaterial().SetFloat(kProgress, fadeIn ? v : 1.f - v);
    if (time != 0.f && time != end) return;
    // Disabling comes before the signal, so a listener that starts another fade enables the
    // component again and that stays in force.
    SetEnabled(false);
    if (fadeIn)
        fadeCompleted->Raise();
    else
        image->object().SetActive(false);
}

// The material is shared: it is left clear for whoever uses it next.
void FadeManagerBehaviour::OnDestroy() {
    // The image may already be gone here, so the material is then reached through the asset
    // reference.
    if (engine::Image* cover = image.Get(); cover && cover->material)
        cover->material->SetFloat(kProgress, 0.f);
    else if (fadeMaterial)
        fadeMaterial->SetFloat(kProgress, 0.f);
}

}  // namespace game
