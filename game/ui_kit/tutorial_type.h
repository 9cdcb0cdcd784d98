#pragma once
// A tutorial hint's flip-book: frames, how long each one shows (in thirtieths of a second) and
// the hint text. The position in the book lives here, so every manager showing the same type
// shares it.

#include "engine/core/asset.h"
#include "engine/data/type_registry.h"

#include <string>
#include <vector>

namespace game {

class TutorialType : public engine::Asset {
  public:
    std::vector<std::string> sprites;
    std::vector<float> times;
    std::string text;

    // Advances to the next frame, after the last back to the first, and gives its sprite, its
    // duration in seconds and the text. Fails for an empty book or a frame without a time.
    void GetSprite(std::string& sprite, float& time, std::string& _text);
    // Back to before the first frame.
    void Reset() { index = -1; }
    int Index() const { return index; }

  private:
    int index = -1;

    IMMUNE_REFLECT(TutorialType);
};

}  // namespace game
