/*
 * Checks how an element's rectangle follows from its anchors, pivot, position, size and parents,
 * and how a canvas turns screen pixels into units. The fixture owns one world with a root canvas;
 * tests hang elements under it through a helper and compare rectangles in canvas units. No frame
 * is ever stepped: rectangles and scale factors are read straight after a field or the screen size
 * changes, so the tests rely on both being current at the moment they are asked for.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/world.h"
#include "engine/display/screen.h"
#include "engine/ui/canvas.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A root canvas on a 1080 x 1920 screen at the reference resolution: one pixel per unit.
class RectLayout : public ::testing::Test {
  protected:
    RectLayout() : root(t.world.CreateObject("Canvas")), canvas(root.AddComponent<Canvas>()) {
        SetScreen(vec2(1080.f, 1920.f));
    }

    void SetScreen(vec2 size) { t.services.screen.SetSize(size); }

    // The elements all share one name, so tests keep the returned reference instead of looking an
    // element up. Changing a field through it later is enough to move the element.
    RectTransform& Element(Object& parent, vec2 anchorMin, vec2 anchorMax, vec2 pivot,
                           vec2 position, vec2 sizeDelta) {
        auto& r = t.world.CreateObject("Element", &parent).AddComponent<RectTransform>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.anchoredPosition = position;
        r.sizeDelta = sizeDelta;
        return r;
    }

    // Members initialise in declaration order, so t has to stay above root and canvas: root is
    // created in its world, and canvas is then added to root.
    testing_support::TestWorld t;
    Object& root;
    Canvas& canvas;
};

void ExpectRect(const Rect& r, vec2 min, vec2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.size.x, size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

}  // namespace

// The size is the anchor span times the parent size, plus sizeDelta; the pivot point then sits at
// the anchor plus the position. For the margins case the width is 1080 - 20 = 1060, and the left
// edge is 540 - 0.5 * 1060 = 10.
TEST_F(RectLayout, AnchorsPivotPositionAndSizePlaceTheElementOnTheCanvas) {
    struct Case {
        const char* name;
        vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        vec2 min, size;
    };
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {490, 910}, {100, 100}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {10, 20},
         {1060, 1880}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {200, 50}, {30, 40}, {200, 50}},
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 60}, {970, 1850}, {100, 60}},
        {"pivot at top left",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {0, 0},
         {100, 100},
         {540, 860},
         {100, 100}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 25}, {0, 150}, {0, 25}, {1080, 150}},
    };
    // Elements of earlier cases stay under the same root, so the expected numbers also hold only
    // if siblings do not affect each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& r = Element(root, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        ExpectRect(r.CanvasRect(), c.min, c.size);
        // The local rectangle has its origin at the pivot, so its lower-left corner is minus the
        // pivot's share of the size.
        ExpectRect(r.LocalRect(), -c.pivot * c.size, c.size);
    }
}

TEST_F(RectLayout, ChildrenLayOutInsideTheirParentAndItsScale) {
    auto& panel = Element(root, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-80, -920});  // 1000 x 1000
    ExpectRect(panel.CanvasRect(), {40, 460}, {1000, 1000});
    // A child stretched over the panel's right half, 10 units in from every side.
    auto& child = Element(panel.object(), {.5f, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20});
    // Half of the panel is 500 wide, less 20 gives 480; the left edge is 40 + 500 + 10 = 550.
    ExpectRect(child.CanvasRect(), {550, 470}, {480, 980});

    // Scaling the panel scales everything in it about the panel's pivot (the screen centre).
    panel.transform().SetLocalScale(vec3(0.5f, 0.5f, 1.f));
    ExpectRect(panel.CanvasRect(), {290, 710}, {500, 500});
    // Distances from the centre (540, 960) halve: the child's left edge goes from 550 to 540 + 10
    // / 2 = 545, its bottom from 470 to 960 - 490 / 2 = 715.
    ExpectRect(child.CanvasRect(), {545, 715}, {240, 490});
    // The layout ignores the object's position.
    child.transform().SetLocalPosition(vec3(300, 300, 0));
    ExpectRect(child.CanvasRect(), {545, 715}, {240, 490});
}

TEST_F(RectLayout, ScaleFactorFollowsTheScreenAndTheMatch) {
    struct Case {
        vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.f, 1.f},        {{2160, 3840}, 0.3f, 2.f},
        {{1170, 2532}, 0.f, 1.083333f},  {{1170, 2532}, 1.f, 1.31875f},
        {{1170, 2532}, 0.5f, 1.195260f}, {{2160, 960}, 0.5f, 1.f},
    };
    for (const Case& c : cases) {
        SetScreen(c.screen);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f) << c.screen.x << " " << c.match;
        EXPECT_NEAR(canvas.Size().x * c.scale, c.screen.x, 1e-2f);
    }
    // The last screen, 2160 x 960, is still set, so this also shows that the constant mode takes
    // no account of it.
    canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas.scaleFactor = 3.f;
    EXPECT_EQ(canvas.ScaleFactor(), 3.f);
}

// The scale is the screen's shorter side over 1080. For 1024 x 768 that is 768 / 1080 = 0.7111, so
// the canvas is 1024 / 0.7111 = 1440 wide and 1080 high.
TEST_F(RectLayout, ScaleByTheShorterSideKeepsThePortraitLayoutWholeWhenTheScreenTurns) {
    canvas.scaleMode = CanvasScaleMode::ScaleWithShorterSide;
    struct Case {
        vec2 screen;
        vec2 canvasSize;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}},  // the reference
        {{720, 1280}, {1080, 1920}},   // the same shape, smaller
        {{1170, 2532}, {1080, 2337.23f}},
        {{1280, 720}, {1920, 1080}},  // turned: the reference's short side spans the height
        {{1024, 768}, {1440, 1080}},
        {{800, 800}, {1080, 1080}},
    };
    for (const Case& c : cases) {
        SetScreen(c.screen);
        EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 1e-2f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 1e-2f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(RectLayout, NestedCanvasesTakeTheRootScaleAndLayOutLikeAnyElement) {
    SetScreen(vec2(2160.f, 3840.f));
    auto& inner = Element(root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    Canvas& nested = inner.object().AddComponent<Canvas>();
    nested.scaleMode = CanvasScaleMode::ConstantPixelSize;
    nested.scaleFactor = 7.f;
    EXPECT_FALSE(nested.IsRoot());
    EXPECT_EQ(&nested.Root(), &canvas);
    // The nested canvas's own mode and factor of 7 are ignored in favour of the root's 2160 / 1080
    // = 2.
    EXPECT_EQ(nested.ScaleFactor(), 2.f);
    auto& leaf = Element(inner.object(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    ExpectRect(leaf.CanvasRect(), {250, 250}, {50, 50});
    EXPECT_EQ(leaf.RootCanvas(), &canvas);
}

// In pixels the button covers x from 200 to 800 and y from 400 to 600, with the lower bounds
// included and the upper ones excluded.
TEST_F(RectLayout, HitTestsScreenPointsThroughTheScaleFactor) {
    SetScreen(vec2(2160.f, 3840.f));  // 2 pixels per unit
    auto& button = Element(root, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 100});
    struct Case {
        vec2 screen;
        bool inside;
    };
    const Case cases[] = {
        {{200, 400}, true},   // lower-left corner
        {{799, 599}, true},   // just inside the upper-right corner
        {{800, 500}, false},  // the right edge belongs to the neighbour
        {{500, 600}, false},  // the top edge too
        {{199, 450}, false}, {{500, 450}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(button.ContainsScreenPoint(c.screen), c.inside)
            << c.screen.x << "," << c.screen.y;

    button.sizeDelta = vec2(-300, 100);  // a negative size holds nothing
    // This point is 50 units across, between the pivot at 100 and the far end at -200, so it would
    // hit if the sign of the size were dropped.
    EXPECT_FALSE(button.ContainsScreenPoint(vec2(100, 450)));
    button.sizeDelta = vec2(300, 100);
    button.transform().SetLocalScale(vec3(-1, 1, 1));  // mirrored about the pivot: still hit
    ExpectRect(button.CanvasRect(), {-200, 200}, {300, 100});
    EXPECT_TRUE(button.ContainsScreenPoint(vec2(-400, 450)));
    EXPECT_TRUE(button.ContainsScreenPoint(vec2(100, 450)));
    // Pixel 200 is unit 100, now the right edge, and is excluded, while -400 on the new left edge
    // hits. The half-open rule therefore applies to the edges as they lie on the canvas, not to
    // the element's unmirrored ones.
    EXPECT_FALSE(button.ContainsScreenPoint(vec2(200, 450)));
}

// Stretching over an empty parent adds nothing, so the size is sizeDelta alone. The pivot is left
// at its default, the centre, which gives the corner 5 - 5 = 0 and 5 - 10 = -5.
TEST(RectTransform, OutsideACanvasTheParentRectIsEmptyAtTheOrigin) {
    testing_support::TestWorld t;
    auto& r = t.world.CreateObject("Loose").AddComponent<RectTransform>();
    r.anchorMin = vec2(0.f);
    r.anchorMax = vec2(1.f);
    r.anchoredPosition = vec2(5, 5);
    r.sizeDelta = vec2(10, 20);
    EXPECT_EQ(r.CanvasRect(), (Rect{vec2(0, -5), vec2(10, 20)}));
    EXPECT_EQ(r.RootCanvas(), nullptr);
    EXPECT_TRUE(r.ContainsScreenPoint(vec2(1, 1)));
}
