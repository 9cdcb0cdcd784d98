#pragma once
// Fades a full-screen UI image, the cover, in and out between screens by driving the float
// "_Progress" of its material along an authored curve (0 clear, 1 covered). A fade-in makes the
// cover appear and ends by raising fadeCompleted; a fade-out makes it go and hides it. The fade
// clock is game time times timeScale.
//
// The component's per-frame processing is the fade: it is enabled while a fade runs, so scene
// data normally leaves it disabled (an enabled one starts with a fade-out).

#include "engine/anim/keyframe.h"
#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/routine.h"
#include "engine/data/type_registry.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/vars/const_value.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

#include <vector>

namespace game {

class FadeManagerBehaviour : public engine::Component {
  public:
    static constexpr const char* kProgress = "_Progress";

    engine::AssetRef<engine::Material> fadeMaterial;
    // Curve time in seconds to progress; its last key's time is the length of a fade.
    std::vector<engine::Keyframe<float>> transition;
    engine::AssetRef<engine::ConstFloat> timeScale;
    engine::AssetRef<engine::Signal> fadeCompleted;
    engine::AssetRef<engine::SharedBool> startFaded;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void StartFade(bool fadeIn);
    void StartFadeIn(engine::Signal* onComplete);
    void StartFadeOut(engine::Signal* onComplete);
    // A fade-out only when the cover is up: a level load can clear the cover a fade-in put up
    // without flashing a cover that was never shown.
    void StartFadeOutIfCovered(engine::Signal* onComplete);

    bool FadingIn() const { return fadeIn; }
    float Clock() const { return time; }

  private:
    engine::Material& CoverMaterial() const;
    engine::Routine RaiseNextFrame();

    engine::Ref<engine::Image> image;
    bool fadeIn = false;
    float time = 0.f;

    IMMUNE_REFLECT(FadeManagerBehaviour);
};

}  // namespace game
