/*
 * Steps a flip-book through one image. Show rewinds the book and puts up its first frame; Update
 * then counts tempTimeFrame down and calls NextFrame when it runs out, until Hide. The active flag
 * of the image's object doubles as the playing state, so Update does nothing while it is off.
 */
#include "game/ui_kit/tutorial_manager.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/ui/rect_transform.h"
#include "game/ui_kit/sprite_pixel_size.h"

IMMUNE_REGISTER(game::TutorialManager) {
    type.Field("tutorialColor", &game::TutorialManager::tutorialColor)
        .Field("speedMultiplier", &game::TutorialManager::speedMultiplier)
        .Field("isToShowTutorialText", &game::TutorialManager::isToShowTutorialText)
        .Field("tutorialType", &game::TutorialManager::tutorialType)
        .Field("image", &game::TutorialManager::image)
        .Field("tutorialTextUI", &game::TutorialManager::tutorialTextUI)
        .Handler("Show", &game::TutorialManager::Show)
        .Handler("Hide", &game::TutorialManager::Hide);
}

namespace game {

engine::Object& TutorialManager::TextBlock() const {
    engine::Object* block = tutorialTextUI->object().Parent();
    if (!block)
        throw engine::MissingReferenceError("the tutorial text '" +
                                            tutorialTextUI->object().Path() +
                                            "' has no text block above it");
    return *block;
}

void TutorialManager::Awake() {
    if (!tutorialType) return;
    // The returned sizes are dropped: the calls are there to fill the cache that NextFrame reads.
    for (const std::string& sprite : tutorialType->sprites)
        SpritePixelSize(world().assetRoot(), sprite);
}

void TutorialManager::NextFrame() {
    tutorialType->GetSprite(tempSprite, tempTimeFrame, tutorialDescription);
    engine::Image& frame = *image;
    engine::Text& label = *tutorialTextUI;
    frame.sprite = tempSprite;
    label.text = tutorialDescription;
    frame.color = tutorialColor;
    label.color = tutorialColor;
    // A sprite of unknown size keeps the rect of the frame before it.
    if (auto size = SpritePixelSize(world().assetRoot(), tempSprite))
        if (auto* rect = frame.object().GetComponent<engine::RectTransform>())
            rect->sizeDelta = *size;
    // The switch is read once per book frame, so a change shows when the next frame comes up.
    TextBlock().SetActive(isToShowTutorialText->Value());
}

void TutorialManager::Show() {
    tutorialType->Reset();
    // Filled before the object is switched on, so the image appears with the first frame already
    // in place.
    NextFrame();
    image->object().SetActive(true);
}

void TutorialManager::Update() {
    if (!image->object().ActiveSelf()) return;
    // At a multiplier of 2, a frame of 0.5 seconds lasts 0.25 seconds of game time.
    tempTimeFrame -= world().time.deltaTime * speedMultiplier->Value();
    // The overshoot is dropped: every frame gets its full time.
    if (tempTimeFrame <= 0.f) NextFrame();
}

void TutorialManager::Hide() {
    image->object().SetActive(false);
    TextBlock().SetActive(false);
}

}  // namespace game
