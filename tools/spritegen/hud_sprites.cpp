// The race's heads-up sprites: place badges, the health bar, the pause button and its paused look.

#include "tools/spritegen/sprites.h"

#include <numbers>
#include <string>

namespace spritegen {

namespace {

struct BadgeLook {
    uint32_t rim, top, bottom, outline;  // outline: round the white ordinal, darker than the rim
};

BadgeLook BadgeFor(int place) {
    switch (place) {
        case 1:
            return {0xE39B12, 0xFFE487, kGold, 0xB06F00};
        case 2:
            return {0x8F9BB8, 0xF4F6FB, 0xC3CDE2, 0x66728F};
        case 3:
            return {0xB3632B, 0xF7BC86, 0xE08B47, 0x8C4513};
        default:
            return {0x586282, 0x9CA7C6, kSlate, 0x3E4766};
    }
}

const char* Ordinal(int place) {
    switch (place) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

}  // namespace

void Shadow(Canvas& canvas, const Shape& shape, vec2 offset, float blur, float alpha) {
    canvas.Fill(Offset(shape, offset), Solid(kInk, alpha), blur);
}

void DrawPlaceBadge(Canvas& canvas, const Fonts& fonts, int place) {
    BadgeLook look = BadgeFor(place);
    vec2 c(80.f, 76.f);
    Shadow(canvas, Circle(c, 68.f), {0.f, 6.f}, 5.f, 0.28f);
    canvas.Fill(Circle(c, 70.f), Solid(look.rim));
    canvas.Fill(Circle(c, 60.f), Vertical(look.top, look.bottom, c.y - 60.f, c.y + 60.f));
    canvas.Fill(Arc(c, 50.f, 7.f, -std::numbers::pi_v<float> * 0.5f, 0.8f), Solid(kWhite, 0.45f));
    DrawText(canvas, fonts.bold, {{std::to_string(place), 78.f}, {Ordinal(place), 40.f}},
             c + vec2(0.f, 2.f), {kWhite, look.outline, 4.5f, 0.3f});
}

void DrawHealthBar(Canvas& canvas) {
    Shape bar = RoundedRect({7.f, 7.f}, {593.f, 53.f}, 23.f);
    canvas.Fill(bar, Vertical(0xFF8294, kHealthRed, 7.f, 53.f));
    canvas.Fill(Intersect(bar, Capsule({30.f, 17.f}, {570.f, 17.f}, 4.5f)), Solid(kWhite, 0.4f));
}

void DrawHealthBarFrame(Canvas& canvas) {
    Shape frame = RoundedRect({0.f, 0.f}, {600.f, 60.f}, 30.f);
    canvas.Fill(frame, Solid(kWhite));
    canvas.Fill(RoundedRect({7.f, 7.f}, {593.f, 53.f}, 23.f),
                Vertical(0xD9D3EA, 0xE9E5F3, 7.f, 53.f));
}

namespace {

// The round white button at the top right; returns its centre for the glyph.
vec2 DrawRoundButton(Canvas& canvas) {
    vec2 c(70.f, 67.f);
    Shadow(canvas, Circle(c, 60.f), {0.f, 5.f}, 4.f, 0.25f);
    canvas.Fill(Circle(c, 62.f), Solid(kWhite));
    return c;
}

}  // namespace

void DrawPauseButton(Canvas& canvas) {
    vec2 c = DrawRoundButton(canvas);
    for (float x : {-13.f, 13.f})
        canvas.Fill(Capsule(c + vec2(x, -19.f), c + vec2(x, 19.f), 8.f), Solid(kInk));
}

// The same button while the game is paused: a play triangle, nudged right so it looks centred.
void DrawPlayButton(Canvas& canvas) {
    vec2 c = DrawRoundButton(canvas) + vec2(5.f, 0.f);
    canvas.Fill(
        RoundedPolygon({c + vec2(-17.f, -22.f), c + vec2(21.f, 0.f), c + vec2(-17.f, 22.f)}, 6.f),
        Solid(kInk));
}

}  // namespace spritegen
