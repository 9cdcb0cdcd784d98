#pragma once
// Captions drawn with a TrueType font: runs of text of their own sizes on one baseline ("1" big,
// "st" small), centred on a point.

#include "tools/spritegen/canvas.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace spritegen {

class Font {
  public:
    // Throws std::runtime_error naming the file when it cannot be read or is not a font.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct Run {
        std::string text;  // ASCII
        float size;        // pixel height of the font's full line
    };
    // Coverage of the runs laid out on one baseline; the inked box is centred on `centre`.
    // Returns the mask and its top left corner.
    struct Mask {
        std::vector<float> coverage;
        int width = 0, x = 0, y = 0;
    };
    Mask Layout(const std::vector<Run>& runs, vec2 centre) const;

  private:
    struct Data;
    std::unique_ptr<Data> data_;
};

struct TextStyle {
    uint32_t colour = 0xFFFFFF;
    uint32_t outline = 0x2B2250;
    float outlineWidth = 0.f;  // pixels; 0 for none
    float shadowAlpha = 0.f;   // a drop shadow under the outline when > 0
};
void DrawText(Canvas& canvas, const Font& font, const std::vector<Font::Run>& runs, vec2 centre,
              const TextStyle& style);

}  // namespace spritegen
