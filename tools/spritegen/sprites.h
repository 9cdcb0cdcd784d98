#pragma once
// Every sprite the game's UI uses, by name, drawn at the 1080x1920 reference size.

#include "tools/spritegen/canvas.h"
#include "tools/spritegen/text.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace spritegen {

struct Fonts {
    // Comfortaa Bold and Regular from `folder`; throws std::runtime_error naming a missing file.
    explicit Fonts(const std::filesystem::path& folder)
        : bold(folder / "Comfortaa-Bold.ttf"), regular(folder / "Comfortaa-Regular.ttf") {}
    Font bold;
    Font regular;
};

// Borders in pixels that a 9-slice stretch keeps as they are.
struct NineSlice {
    int left, top, right, bottom;
};

struct SpriteEntry {
    std::string name;  // the file is name + ".png"
    int width, height;
    std::optional<NineSlice> slice;
    std::function<void(Canvas&, const Fonts&)> draw;
};

const std::vector<SpriteEntry>& SpriteCatalogue();

// The palette.
inline constexpr uint32_t kInk = 0x2B2250;
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kGold = 0xFFC93D;
inline constexpr uint32_t kSlate = 0x7A86A8;
inline constexpr uint32_t kPlayerBlue = 0x3D7BFF;
inline constexpr uint32_t kHealthRed = 0xFF3D5A;

// A soft shadow of `shape`, moved by `offset`, in the ink colour.
void Shadow(Canvas& canvas, const Shape& shape, vec2 offset, float blur, float alpha);

// Drawers shared by the catalogue.
void DrawPlaceBadge(Canvas& canvas, const Fonts& fonts, int place);
void DrawHealthBar(Canvas& canvas);
void DrawHealthBarFrame(Canvas& canvas);
void DrawEndCard(Canvas& canvas, bool won);
void DrawPanel(Canvas& canvas, bool withShadow);
struct ButtonColours {
    uint32_t top, bottom, edge;  // face gradient and the darker edge under it
};
inline constexpr ButtonColours kGoldButton{0xFFDB6E, kGold, 0xC98410};
inline constexpr ButtonColours kSlateButton{0x96A1C0, kSlate, 0x586282};
void DrawButton(Canvas& canvas, const Fonts& fonts, const ButtonColours& colours,
                const std::string& caption);
void DrawWideButton(Canvas& canvas, const ButtonColours& colours);
void DrawPauseButton(Canvas& canvas);
void DrawPlayButton(Canvas& canvas);
void DrawToggle(Canvas& canvas, bool on);
void DrawSoundIcon(Canvas& canvas, bool on);
void DrawVibrationIcon(Canvas& canvas, bool on);
// The drag hint's hand with its fingertip `shift` px right of the sprite's centre, leaning
// `lean` degrees about the fingertip (positive: the finger tips right).
void DrawHandHint(Canvas& canvas, float shift, float lean);
void DrawHeartPip(Canvas& canvas, bool full);
enum class PropGlyph { Mask, Shield, Cape, Crown, Star };
void DrawPropBadge(Canvas& canvas, PropGlyph glyph);
void DrawSoftParticle(Canvas& canvas);
void DrawBlobShadow(Canvas& canvas);

}  // namespace spritegen
