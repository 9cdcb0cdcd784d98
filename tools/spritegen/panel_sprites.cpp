// Cards, panels, buttons and switches: white panels with 24 px corners, gold and slate accents.

#include "tools/spritegen/sprites.h"

#include <cmath>
#include <numbers>

namespace spritegen {

namespace {

constexpr float kCorner = 24.f;

// A four-pointed sparkle.
Shape Sparkle(vec2 c, float size) {
    std::vector<vec2> points;
    for (int i = 0; i < 8; ++i) {
        float a = std::numbers::pi_v<float> * float(i) / 4.f;
        float r = i % 2 == 0 ? size : size * 0.3f;
        points.push_back(c + r * vec2(std::cos(a), std::sin(a)));
    }
    return RoundedPolygon(points, 1.5f);
}

}  // namespace

// The end card: a white panel under a coloured band where the UI writes the title; gold and
// sparkles for a win, slate for a loss. 30 px round the card hold its shadow.
void DrawEndCard(Canvas& canvas, bool won) {
    vec2 lo(30.f, 20.f), hi(float(canvas.Width()) - 30.f, float(canvas.Height()) - 40.f);
    Shape card = RoundedRect(lo, hi, kCorner);
    Shadow(canvas, card, {0.f, 12.f}, 16.f, 0.25f);
    canvas.Fill(card, Solid(kWhite));
    float bandBottom = lo.y + 200.f;
    Shape band = Intersect(card, RoundedRect(lo - vec2(10.f), {hi.x + 10.f, bandBottom}, 0.f));
    if (won) {
        canvas.Fill(band, Vertical(0xFFDB6E, kGold, lo.y, bandBottom));
        const vec2 sparkles[] = {{110.f, 80.f}, {170.f, 150.f}, {75.f, 170.f}};
        const float sizes[] = {26.f, 16.f, 11.f};
        for (int i = 0; i < 3; ++i) {
            canvas.Fill(Sparkle(sparkles[i], sizes[i]), Solid(kWhite, 0.9f));
            canvas.Fill(Sparkle({float(canvas.Width()) - sparkles[i].x, sparkles[i].y}, sizes[i]),
                        Solid(kWhite, 0.9f));
        }
    } else {
        canvas.Fill(band, Vertical(0x919CBC, kSlate, lo.y, bandBottom));
    }
    // A soft lip under the band.
    canvas.Fill(Intersect(card, Capsule({lo.x, bandBottom}, {hi.x, bandBottom}, 3.f)),
                Solid(kInk, 0.08f));
}

void DrawPanel(Canvas& canvas, bool withShadow) {
    float margin = withShadow ? 30.f : 0.f;
    Shape panel = RoundedRect(
        {margin, margin * 0.66f},
        {float(canvas.Width()) - margin, float(canvas.Height()) - margin * 1.33f}, kCorner);
    if (withShadow) Shadow(canvas, panel, {0.f, 12.f}, 16.f, 0.25f);
    canvas.Fill(panel, Solid(kWhite));
}

namespace {

// A raised face between `lo` and `hi`: a gradient with a highlight over a darker edge `depth`
// deep, and a soft shadow under that.
void DrawButtonFace(Canvas& canvas, const ButtonColours& colours, vec2 lo, vec2 hi, float depth,
                    float radius) {
    Shape face = RoundedRect(lo, hi, radius);
    Shadow(canvas, face, {0.f, depth + 6.f}, 6.f, 0.25f);
    canvas.Fill(Offset(face, {0.f, depth}), Solid(colours.edge));
    canvas.Fill(face, Vertical(colours.top, colours.bottom, lo.y, hi.y));
    float highlight = lo.y + radius * 0.45f;
    canvas.Fill(Intersect(face, Capsule({lo.x + radius, highlight}, {hi.x - radius, highlight},
                                        radius * 0.15f)),
                Solid(kWhite, 0.35f));
}

}  // namespace

void DrawButton(Canvas& canvas, const Fonts& fonts, const ButtonColours& colours,
                const std::string& caption) {
    vec2 lo(12.f, 12.f), hi(float(canvas.Width()) - 12.f, 168.f);
    DrawButtonFace(canvas, colours, lo, hi, 14.f, 48.f);
    DrawText(canvas, fonts.bold, {{caption, 84.f}}, (lo + hi) * 0.5f + vec2(0.f, 2.f),
             {kWhite, colours.edge, 5.f, 0.25f});
}

// Drawn at the size it is shown, so its corners are never stretched; the face's centre is 8 px
// above the sprite's, where the UI puts the caption.
void DrawWideButton(Canvas& canvas, const ButtonColours& colours) {
    DrawButtonFace(canvas, colours, {8.f, 6.f}, {float(canvas.Width()) - 8.f, 118.f}, 10.f, 40.f);
}

void DrawToggle(Canvas& canvas, bool on) {
    Shape track = RoundedRect({6.f, 10.f}, {174.f, 86.f}, 38.f);
    canvas.Fill(track, on ? Vertical(0x2F69E8, kPlayerBlue, 10.f, 86.f)
                          : Vertical(0xB5BCD0, 0xCDD3E2, 10.f, 86.f));
    vec2 knob(on ? 130.f : 50.f, 46.f);
    Shadow(canvas, Circle(knob, 31.f), {0.f, 4.f}, 4.f, 0.3f);
    canvas.Fill(Circle(knob, 32.f), Solid(kWhite));
}

}  // namespace spritegen
