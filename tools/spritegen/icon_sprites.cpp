// Glyph-free icons in the text colour, the tutorial's hand, and the soft effect sprites.

#include "tools/spritegen/sprites.h"

#include <cmath>

namespace spritegen {

namespace {

constexpr float kStroke = 9.f;

Shape Speaker() {
    return Union(RoundedRect({20.f, 48.f}, {46.f, 80.f}, 5.f),
                 RoundedPolygon({{42.f, 50.f}, {68.f, 28.f}, {68.f, 100.f}, {42.f, 78.f}}, 4.f));
}

Shape Phone() {
    Shape body = RoundedRect({42.f, 18.f}, {86.f, 110.f}, 12.f);
    return Subtract(Subtract(body, RoundedRect({50.f, 30.f}, {78.f, 90.f}, 4.f)),
                    Circle({64.f, 100.f}, 4.5f));
}

Shape Zigzag(float x, float direction) {
    Shape shape = Capsule({x, 38.f}, {x - 8.f * direction, 51.f}, 3.5f);
    for (int i = 1; i < 4; ++i) {
        float y = 38.f + 13.f * float(i);
        float from = i % 2 ? x - 8.f * direction : x, to = i % 2 ? x : x - 8.f * direction;
        shape = Union(shape, Capsule({from, y}, {to, y + 13.f}, 3.5f));
    }
    return shape;
}

}  // namespace

void DrawSoundIcon(Canvas& canvas, bool on) {
    canvas.Fill(Speaker(), Solid(kInk));
    if (on) {
        canvas.Fill(Arc({66.f, 64.f}, 22.f, kStroke, 0.f, 0.8f), Solid(kInk));
        canvas.Fill(Arc({66.f, 64.f}, 42.f, kStroke, 0.f, 0.75f), Solid(kInk));
    } else {
        canvas.Fill(Capsule({84.f, 48.f}, {112.f, 80.f}, kStroke * 0.5f), Solid(kInk));
        canvas.Fill(Capsule({84.f, 80.f}, {112.f, 48.f}, kStroke * 0.5f), Solid(kInk));
    }
}

void DrawVibrationIcon(Canvas& canvas, bool on) {
    if (on) {
        canvas.Fill(Phone(), Solid(kInk));
        canvas.Fill(Zigzag(30.f, 1.f), Solid(kInk));
        canvas.Fill(Zigzag(98.f, -1.f), Solid(kInk));
    } else {
        Shape slash = Capsule({24.f, 22.f}, {104.f, 106.f}, kStroke * 0.5f);
        // A clear gap round the slash so it reads over the phone.
        canvas.Fill(Subtract(Phone(), Grow(slash, 6.f)), Solid(kInk));
        canvas.Fill(slash, Solid(kInk));
    }
}

// A cartoon hand pointing up, white with an ink outline and a blue cuff, its fingertip on a
// faint track with an arrow at each end: the finger down and dragging sideways.
void DrawHandHint(Canvas& canvas, float shift, float lean) {
    const vec2 centre(float(canvas.Width()) * 0.5f, 70.f);
    const float reach = 150.f;
    Shape track =
        Union(Capsule(centre - vec2(reach, 0.f), centre + vec2(reach, 0.f), 5.f),
              Union(RoundedPolygon({centre + vec2(-reach - 22.f, 0.f), centre + vec2(-reach, -16.f),
                                    centre + vec2(-reach, 16.f)},
                                   3.f),
                    RoundedPolygon({centre + vec2(reach + 22.f, 0.f), centre + vec2(reach, 16.f),
                                    centre + vec2(reach, -16.f)},
                                   3.f)));
    canvas.Fill(track, Solid(kInk, 0.35f));

    // The hand as drawn with its fingertip at (108, 70), moved onto the track and leant about
    // the fingertip, which stays on it.
    const vec2 tip(108.f, 70.f), touch = centre + vec2(shift, 0.f);
    const float angle = glm::radians(lean), c = std::cos(angle), s = std::sin(angle);
    auto place = [=](const Shape& shape) -> Shape {
        return [=](vec2 p) {
            vec2 d = p - touch;
            return shape(tip + vec2(c * d.x + s * d.y, -s * d.x + c * d.y));
        };
    };
    Shape finger = Capsule(tip, {108.f, 170.f}, 23.f);
    Shape palm = RoundedRect({76.f, 140.f}, {196.f, 262.f}, 42.f);
    Shape knuckles = Union(Union(Capsule({146.f, 150.f}, {146.f, 172.f}, 20.f),
                                 Capsule({178.f, 160.f}, {178.f, 182.f}, 18.f)),
                           Capsule({204.f, 176.f}, {204.f, 196.f}, 15.f));
    Shape thumb = Capsule({84.f, 214.f}, {52.f, 172.f}, 20.f);
    Shape hand = place(Union(Union(finger, palm), Union(knuckles, thumb)));
    Shape cuff = place(RoundedRect({88.f, 250.f}, {190.f, 292.f}, 12.f));

    // The touch: a ring round the fingertip, under the hand.
    canvas.Fill(Subtract(Circle(touch, 44.f), Circle(touch, 35.f)), Solid(kWhite, 0.85f));
    Shadow(canvas, Union(hand, cuff), {6.f, 8.f}, 6.f, 0.2f);
    canvas.Fill(Grow(hand, 6.f), Solid(kInk));
    canvas.Fill(hand, Solid(kWhite));
    canvas.Fill(place(Capsule({128.f, 176.f}, {128.f, 196.f}, 2.5f)), Solid(0xC9CEDD));
    canvas.Fill(place(Capsule({162.f, 186.f}, {162.f, 200.f}, 2.5f)), Solid(0xC9CEDD));
    canvas.Fill(Grow(cuff, 6.f), Solid(kInk));
    canvas.Fill(cuff, Solid(kPlayerBlue));
}

void DrawSoftParticle(Canvas& canvas) {
    vec2 c(float(canvas.Width()) * 0.5f, float(canvas.Height()) * 0.5f);
    canvas.Fill(Circle(c, c.x), Radial(kWhite, c, c.x, 1.f));
}

void DrawBlobShadow(Canvas& canvas) {
    vec2 c(float(canvas.Width()) * 0.5f, float(canvas.Height()) * 0.5f);
    canvas.Fill(Circle(c, c.x), Radial(kInk, c, c.x, 0.55f));
}

}  // namespace spritegen
