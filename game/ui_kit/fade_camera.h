#pragma once
// Covers one camera's whole picture with a colour, or with a colour shaped by a mask, and fades
// that cover in and out. It is a full-screen pass after the camera has rendered, driven by one
// float: the opacity of the picture, 1 fully visible, 0 fully covered. Every fade tweens it
// toward 1 (fade in: the picture appears) or 0 (fade out: it goes), and the out-and-in fades go
// out and back in with something done while covered or once visible again.
//
// Fades run on game time, so they hold while the game is paused, unless unscaledTime is set.
// A new fade does not stop one under way: both write the opacity and both complete.

#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/render/image_effect.h"
#include "engine/tween/ease.h"
#include "engine/vars/const_value.h"
#include "engine/vars/signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

class FadeCamera : public engine::ImageEffect {
  public:
    using Callback = std::function<void()>;

    static constexpr float FadeInValue = 1.f;
    static constexpr float FadeOutValue = 0.f;
    // The FadeCamera created last; empty once it is destroyed.
    static engine::Ref<FadeCamera> Instance;

    bool startFaded = false;
    engine::vec4 color{0.f, 0.f, 0.f, 1.f};
    // The length of every fade that is not given one, read when the fade starts.
    engine::AssetRef<engine::ConstFloat> fadeDuration;
    engine::Ease fadeEaseType = engine::Ease::Linear;
    bool unscaledTime = false;
    bool useTexture = false;
    // A PNG below the assets root ("textures/wipe.png"); its red channel orders the wipe.
    std::string maskTexture;

    void Awake() override;
    void Start() override;
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
    // A fully visible picture, with no mask, needs no pass.
    bool ChangesPicture() const override;

    void FadeIn();
    void FadeIn(float time);
    void FadeIn(engine::Signal* eventFadeOver);
    void FadeIn(Callback callback);
    void FadeIn(float time, Callback callback);
    void FadeIn(float time, engine::Signal* eventFadeOver, Callback callback);
    void FadeOut();
    void FadeOut(float time);
    void FadeOut(engine::Signal* eventFadeOver);
    void FadeOut(Callback callback);
    void FadeOut(float time, Callback callback);

    void FadeComplete();
    void FadeComplete(float time);
    void FadeCompleteWithEventBetween(engine::Signal* eventWhileTransition);
    void FadeCompleteWithEventBetween(Callback callbackWhileTransition);
    void FadeCompleteWithEventBetween(float time, engine::Signal* eventWhileTransition);
    void FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition);
    void FadeCompleteWithEventAfter(engine::Signal* eventAfterTransition);
    void FadeCompleteWithEventAfter(Callback callbackAfterTransition);
    void FadeCompleteWithEventAfter(float time, engine::Signal* eventAfterTransition);
    void FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition);

    float Opacity() const { return opacity; }

  private:
    float GetOpacity() const { return opacity; }
    void SetOpacity(float value) { opacity = value; }
    float Duration() const { return fadeDuration->Value(); }
    void StartFade(float targetValue, float time, Callback callback);
    // Out to covered, the step between, back in, the step after; without a time each half
    // takes fadeDuration as it is when that half starts.
    void OutAndIn(std::optional<float> time, Callback between, Callback after);

    float opacity = 1.f;
    std::unique_ptr<engine::Material> material;
    std::shared_ptr<const engine::Texture> mask;

    IMMUNE_REFLECT(FadeCamera);
};

}  // namespace game
