// The rung progress under the health bar: heart pips and the badge of the prop the next rung
// brings.

#include "tools/spritegen/sprites.h"

#include <cmath>
#include <numbers>

namespace spritegen {

namespace {

// The same colour as the top of the gradient in DrawHealthBarFrame.
inline constexpr uint32_t kPaleTrack = 0xD9D3EA;

// A heart filling a w x h box at `lo`.
Shape Heart(vec2 lo, float w, float h) {
    // The lobes span 0.02w to 0.98w and overlap in the middle, since 0.29 + 0.27 passes 0.5. In a
    // 48 px wide box the radius is about 13 px.
    const float r = w * 0.27f;
    const vec2 left = lo + vec2(w * 0.29f, h * 0.32f), right = lo + vec2(w * 0.71f, h * 0.32f);
    Shape lobes = Union(Circle(left, r), Circle(right, r));
    // The rounding adds 0.05w outside these points, so the triangle's upper corners reach the
    // box's sides exactly.
    Shape point = RoundedPolygon({lo + vec2(w * 0.05f, h * 0.42f), lo + vec2(w * 0.95f, h * 0.42f),
                                  lo + vec2(w * 0.5f, h * 0.92f)},
                                 w * 0.05f);
    return Union(lobes, point);
}

Shape Star(vec2 c, float outer, float inner) {
    std::vector<vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees starting at -90, which is straight up because y grows downwards.
        // Even points take the outer radius and odd ones the inner, giving five tips.
        const float a = std::numbers::pi_v<float> * (float(i) / 5.f - 0.5f);
        points.push_back(c + (i % 2 ? inner : outer) * vec2(std::cos(a), std::sin(a)));
    }
    return RoundedPolygon(points, 3.f);
}

}  // namespace

// Empty: a pale heart with a white rim, like the bar's track; full: the pickup's red.
void DrawHeartPip(Canvas& canvas, bool full) {
    const float w = float(canvas.Width()), h = float(canvas.Height());
    // The 4 px inset leaves room for the 3 px rim: a 56x52 sprite gets a 48x44 heart.
    Shape heart = Heart({4.f, 4.f}, w - 8.f, h - 8.f);
    if (full) Shadow(canvas, heart, {0.f, 3.f}, 3.f, 0.25f);
    // Painted before the heart, which covers all but the outer 3 px.
    canvas.Fill(Grow(heart, 3.f), Solid(kWhite));
    canvas.Fill(heart, full ? Vertical(0xFF8294, kHealthRed, 4.f, h - 4.f) : Solid(kPaleTrack));
    if (full) canvas.Fill(Circle({w * 0.32f, h * 0.3f}, w * 0.08f), Solid(kWhite, 0.55f));
}

// A white round badge with a gold rim holding the prop.
void DrawPropBadge(Canvas& canvas, PropGlyph glyph) {
    // Sits 3 px above the middle of the 120 px sprite to make room for the shadow, whose disc ends
    // at 57 + 5 + 50 = 112 before its blur.
    const vec2 c(60.f, 57.f);
    Shadow(canvas, Circle(c, 50.f), {0.f, 5.f}, 4.f, 0.25f);
    // Radius 54 under a white disc of 46 leaves an 8 px gold rim.
    canvas.Fill(Circle(c, 54.f), Solid(kGold));
    canvas.Fill(Circle(c, 46.f), Solid(kWhite));
    switch (glyph) {
        case PropGlyph::Mask: {
            Shape mask = RoundedRect(c + vec2(-26.f, -14.f), c + vec2(26.f, 16.f), 12.f);
            // The strap goes under the mask, so only its ends show, from 26 px to 39 px either
            // side of the centre.
            canvas.Fill(Capsule(c + vec2(-36.f, -8.f), c + vec2(36.f, -8.f), 3.f), Solid(kInk));
            canvas.Fill(mask, Solid(0x8FD3FF));
            for (float y : {-4.f, 4.f})
                canvas.Fill(Capsule(c + vec2(-16.f, y), c + vec2(16.f, y), 2.f),
                            Solid(kWhite, 0.8f));
            break;
        }
        case PropGlyph::Shield: {
            Shape shield =
                RoundedPolygon({c + vec2(-26.f, -28.f), c + vec2(26.f, -28.f), c + vec2(26.f, 2.f),
                                c + vec2(0.f, 32.f), c + vec2(-26.f, 2.f)},
                               5.f);
            // The gradient runs between the polygon's own points; the 5 px of rounding beyond them
            // takes the clamped end colours.
            canvas.Fill(shield, Vertical(0x6E9BFF, kPlayerBlue, c.y - 28.f, c.y + 32.f));
            canvas.Fill(Union(Capsule(c + vec2(0.f, -16.f), c + vec2(0.f, 14.f), 4.f),
                              Capsule(c + vec2(-12.f, -2.f), c + vec2(12.f, -2.f), 4.f)),
                        Solid(kWhite));
            break;
        }
        case PropGlyph::Cape: {
            Shape cape =
                RoundedPolygon({c + vec2(-14.f, -28.f), c + vec2(14.f, -28.f), c + vec2(30.f, 28.f),
                                c + vec2(0.f, 20.f), c + vec2(-30.f, 28.f)},
                               5.f);
            canvas.Fill(cape, Vertical(0xFF6F86, kHealthRed, c.y - 28.f, c.y + 28.f));
            // Drawn after the cape to cover its top edge: it reaches 20 px each side, against 19
            // for the rounded cape there.
            canvas.Fill(Capsule(c + vec2(-16.f, -28.f), c + vec2(16.f, -28.f), 4.f), Solid(kGold));
            break;
        }
        case PropGlyph::Crown: {
            Shape crown =
                RoundedPolygon({c + vec2(-30.f, 20.f), c + vec2(-32.f, -18.f),
                                c + vec2(-14.f, -2.f), c + vec2(0.f, -28.f), c + vec2(14.f, -2.f),
                                c + vec2(32.f, -18.f), c + vec2(30.f, 20.f)},
                               4.f);
            canvas.Fill(crown, Vertical(0xFFE487, 0xF0A81C, c.y - 28.f, c.y + 20.f));
            canvas.Fill(Circle(c + vec2(0.f, 8.f), 5.f), Solid(kHealthRed));
            break;
        }
        case PropGlyph::Star:
            // The star reaches 32 px up from its centre but only about 26 px down, so moving it 2
            // px down makes it look centred.
            canvas.Fill(Star(c + vec2(0.f, 2.f), 32.f, 14.f),
                        Vertical(0xFFE487, 0xF0A81C, c.y - 30.f, c.y + 30.f));
            break;
    }
}

}  // namespace spritegen
