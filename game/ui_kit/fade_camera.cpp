/*
 * Covers and uncovers the camera's picture by moving a single opacity value over time. The public
 * fade methods all end in StartFade, either directly or through OutAndIn, which chains a fade out
 * and a fade in. The tween started there changes the opacity, and OnRenderImage reads it for each
 * picture it draws. Awake creates the material, so it must run before a picture is drawn with an
 * effect.
 */
#include "game/ui_kit/fade_camera.h"

#include "engine/core/errors.h"
#include "engine/data/codec.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/tweens.h"

#include <cmath>

IMMUNE_REGISTER(game::FadeCamera) {
    using F = game::FadeCamera;
    // Handlers are found by name, so each overload registered here gets a name of its own and a
    // cast that selects it. The forms that take a callback cannot be bound from scene data.
    type.Field("startFaded", &F::startFaded)
        .Field("color", &F::color)
        .Field("fadeDuration", &F::fadeDuration)
        .Field("fadeEaseType", &F::fadeEaseType)
        .Field("unscaledTime", &F::unscaledTime)
        .Field("useTexture", &F::useTexture)
        .Field("maskTexture", &F::maskTexture)
        .Handler("FadeIn", static_cast<void (F::*)()>(&F::FadeIn))
        .Handler("FadeInSeconds", static_cast<void (F::*)(float)>(&F::FadeIn))
        .Handler("FadeInAndRaise", static_cast<void (F::*)(engine::Signal*)>(&F::FadeIn))
        .Handler("FadeOut", static_cast<void (F::*)()>(&F::FadeOut))
        .Handler("FadeOutSeconds", static_cast<void (F::*)(float)>(&F::FadeOut))
        .Handler("FadeOutAndRaise", static_cast<void (F::*)(engine::Signal*)>(&F::FadeOut))
        .Handler("FadeComplete", static_cast<void (F::*)()>(&F::FadeComplete))
        .Handler("FadeCompleteSeconds", static_cast<void (F::*)(float)>(&F::FadeComplete))
        .Handler("FadeCompleteWithEventBetween",
                 static_cast<void (F::*)(engine::Signal*)>(&F::FadeCompleteWithEventBetween))
        .Handler("FadeCompleteWithEventAfter",
                 static_cast<void (F::*)(engine::Signal*)>(&F::FadeCompleteWithEventAfter));
}

namespace game {

engine::Ref<FadeCamera> FadeCamera::Instance;

namespace {

engine::Signal& Given(engine::Signal* signal) {
    if (!signal) throw engine::MissingReferenceError("no signal given to raise after the fade");
    return *signal;
}

// Raises the signal when called; fails then when there is none.
FadeCamera::Callback Raising(engine::Signal* signal) {
    // The lambda keeps only the pointer, so the signal must still exist when the fade ends.
    return [signal] { Given(signal).Raise(); };
}

// Calls the callback; fails then when there is none.
FadeCamera::Callback Required(FadeCamera::Callback callback) {
    // The wrapper itself is never empty, so it passes the null test in StartFade; a missing
    // callback then fails at the call and is not silently skipped.
    return [callback = std::move(callback)] { callback(); };
}

}  // namespace

// The shader is chosen once: changing useTexture later changes what is set each frame only.
void FadeCamera::Awake() {
    // With several of these components, Instance refers to the one that woke last.
    Instance = this;
    material = std::make_unique<engine::Material>(useTexture ? "Hidden/FadeCameraTextureShader"
                                                             : "Hidden/FadeCameraShader");
    if (!maskTexture.empty()) mask = engine::Texture::FromFile(maskTexture);
}

void FadeCamera::Start() {
    if (!startFaded) return;
    // Covers the picture at once, so that the fade in starts from full cover.
    opacity = FadeOutValue;
    FadeIn();
}

// Starts at the current opacity, so a fade asked for halfway continues from there. The callback is
// optional and runs when the tween completes.
void FadeCamera::StartFade(float targetValue, float time, Callback callback) {
    engine::Tweens::Float(
        *this, [this] { return GetOpacity(); }, [this](float v) { SetOpacity(v); }, targetValue,
        time)
        .SetEase(fadeEaseType)
        .SetRealTime(unscaledTime)
        .OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

void FadeCamera::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    // The mask shader runs at any opacity, so this mode has no plain-copy shortcut; ChangesPicture
    // matches that by returning true whenever useTexture is set.
    if (useTexture) {
        material->SetColor("_MaskColor", color);
        material->SetFloat("_MaskValue", opacity);
        material->SetTexture("_MainTex", &source);
        material->SetTexture("_MaskTex", mask.get());
        engine::Graphics::Blit(source, destination, material.get());
        return;
    }
    // A visible picture costs a plain copy.
    if (std::abs(opacity - FadeInValue) < 0.0001f) {
        // ChangesPicture compares exactly, so a small remainder has to be removed here. An opacity
        // 0.00005 away from full view is snapped to it; one 0.001 away is still drawn through the
        // material.
        opacity = FadeInValue;
        engine::Graphics::Blit(source, destination);
        return;
    }
    material->SetColor(color);
    material->SetFloat("_opacity", opacity);
    engine::Graphics::Blit(source, destination, material.get());
}

bool FadeCamera::ChangesPicture() const {
    // A picture a hair from full view still runs once, which makes it exactly full view.
    return useTexture || opacity != FadeInValue;
}

void FadeCamera::FadeIn() {
    StartFade(FadeInValue, Duration(), nullptr);
}
void FadeCamera::FadeIn(float time) {
    StartFade(FadeInValue, time, nullptr);
}
void FadeCamera::FadeIn(engine::Signal* eventFadeOver) {
    // Checked before the tween starts, so a missing signal fails at the call and no fade begins.
    // The overload that also takes a time and a callback checks only when the fade is over.
    engine::Signal& over = Given(eventFadeOver);
    StartFade(FadeInValue, Duration(), [&over] { over.Raise(); });
}
void FadeCamera::FadeIn(Callback callback) {
    StartFade(FadeInValue, Duration(), std::move(callback));
}
void FadeCamera::FadeIn(float time, Callback callback) {
    StartFade(FadeInValue, time, std::move(callback));
}
void FadeCamera::FadeIn(float time, engine::Signal* eventFadeOver, Callback callback) {
    StartFade(FadeInValue, time, [eventFadeOver, callback = std::move(callback)] {
        // The signal comes before the callback; if it is missing, the throw keeps the callback
        // from running.
        Given(eventFadeOver).Raise();
        if (callback) callback();
    });
}

void FadeCamera::FadeOut() {
    StartFade(FadeOutValue, Duration(), nullptr);
}
void FadeCamera::FadeOut(float time) {
    StartFade(FadeOutValue, time, nullptr);
}
void FadeCamera::FadeOut(engine::Signal* eventFadeOver) {
    // As with FadeIn, a missing signal is reported before the picture starts to change.
    engine::Signal& over = Given(eventFadeOver);
    StartFade(FadeOutValue, Duration(), [&over] { over.Raise(); });
}
void FadeCamera::FadeOut(Callback callback) {
    StartFade(FadeOutValue, Duration(), std::move(callback));
}
void FadeCamera::FadeOut(float time, Callback callback) {
    StartFade(FadeOutValue, time, std::move(callback));
}

// The time applies to each half, not to the whole: 0.5 means 0.5 out and 0.5 in, 1 second
// together. Without a time, Duration() is asked again for the second half, so a change made in
// between counts there.
void FadeCamera::OutAndIn(std::optional<float> time, Callback between, Callback after) {
    StartFade(FadeOutValue, time.value_or(Duration()),
              [this, time, between = std::move(between), after = std::move(after)] {
                  // A failing middle step leaves the screen covered: the fade-in never starts.
                  if (between) between();
                  // Started from the completion of the first fade, so the two halves never run at
                  // once.
                  StartFade(FadeInValue, time.value_or(Duration()), after);
              });
}

void FadeCamera::FadeComplete() {
    OutAndIn(std::nullopt, nullptr, nullptr);
}
void FadeCamera::FadeComplete(float time) {
    OutAndIn(time, nullptr, nullptr);
}
void FadeCamera::FadeCompleteWithEventBetween(engine::Signal* eventWhileTransition) {
    // Raising puts off the null check, so a missing signal is noticed only once the fade out has
    // finished, not at this call.
    OutAndIn(std::nullopt, Raising(eventWhileTransition), nullptr);
}
void FadeCamera::FadeCompleteWithEventBetween(Callback callbackWhileTransition) {
    // An empty callback is allowed here and simply skipped, unlike in the variants that run one
    // after the transition.
    OutAndIn(std::nullopt, std::move(callbackWhileTransition), nullptr);
}
void FadeCamera::FadeCompleteWithEventBetween(float time, engine::Signal* eventWhileTransition) {
    OutAndIn(time, Raising(eventWhileTransition), nullptr);
}
void FadeCamera::FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition) {
    OutAndIn(time, std::move(callbackWhileTransition), nullptr);
}
void FadeCamera::FadeCompleteWithEventAfter(engine::Signal* eventAfterTransition) {
    OutAndIn(std::nullopt, nullptr, Raising(eventAfterTransition));
}
void FadeCamera::FadeCompleteWithEventAfter(Callback callbackAfterTransition) {
    // Required makes a missing callback an error, which shows only after both halves have run and
    // the picture is visible again.
    OutAndIn(std::nullopt, nullptr, Required(std::move(callbackAfterTransition)));
}
void FadeCamera::FadeCompleteWithEventAfter(float time, engine::Signal* eventAfterTransition) {
    OutAndIn(time, nullptr, Raising(eventAfterTransition));
}
void FadeCamera::FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition) {
    OutAndIn(time, nullptr, Required(std::move(callbackAfterTransition)));
}

}  // namespace game
