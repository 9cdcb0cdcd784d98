#pragma once
// Shows the tutorial hint: plays a TutorialType's flip-book in an image, with its text under it,
// on the game clock (a paused game holds the frame), until hidden.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vars/shared_value.h"
#include "game/ui_kit/tutorial_type.h"

#include <string>

namespace game {

class TutorialManager : public engine::Component {
  public:
    engine::vec4 tutorialColor{1.f};
    engine::AssetRef<engine::SharedFloat> speedMultiplier;
    engine::AssetRef<engine::SharedBool> isToShowTutorialText;
    engine::AssetRef<TutorialType> tutorialType;
    engine::Ref<engine::Image> image;
    // Its parent object is the text block that is shown or hidden.
    engine::Ref<engine::Text> tutorialTextUI;

    // Reads the size of every frame of the book, so that showing one reads no file.
    void Awake() override;
    void Update() override;

    // From the first frame, whatever was showing.
    void Show();
    void Hide();

  private:
    // Takes the next frame of the book and puts it on screen.
    void NextFrame();
    engine::Object& TextBlock() const;

    std::string tutorialDescription;
    float tempTimeFrame = 0.f;
    std::string tempSprite;

    IMMUNE_REFLECT(TutorialManager);
};

}  // namespace game
