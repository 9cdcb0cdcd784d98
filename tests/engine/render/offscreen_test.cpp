// Drawing checked by colours at computed places: what the camera projects, where the UI lays
// out, what a full-screen pass makes of the picture. Skipped where EGL cannot render offscreen.

#include "engine/backend/gl/egl_offscreen.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/model.h"
#include "engine/render/model_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/vars/signal.h"
#include "tests/engine/render/glb_fixture.h"
#include "tests/support/needs.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

// Rgb indexes the picture with these, so they have to be the size the surface is opened with. The
// 9:16 shape is also that of the 1080 by 1920 cover in the UI test.
constexpr int kW = 180, kH = 320;

// Screen points count y upwards from the bottom, while the picture's first row is its top, so the
// row is flipped: screen (5, 5) reads column 5 of row 314, at byte (314 * 180 + 5) * 4 = 226100. A
// point outside the picture is clamped to the nearest edge pixel instead of indexing past the
// buffer. Alpha is dropped.
vec3 Rgb(const std::vector<uint8_t>& pixels, vec2 screen) {
    const int x = std::clamp(int(screen.x), 0, kW - 1),
              y = std::clamp(kH - 1 - int(screen.y), 0, kH - 1);
    const size_t i = (size_t(y) * kW + size_t(x)) * 4;
    return vec3(pixels[i], pixels[i + 1], pixels[i + 2]) / 255.f;
}

// Compares channel by channel, so one channel that is off fails even when the other two match. The
// default tolerance is about five steps of an 8-bit channel.
bool Near(vec3 a, vec3 b, float tolerance = 0.02f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), vec3(tolerance)));
}

// Each test gets its own window-less surface, a temporary asset folder and a world that draws
// through a GL device on that surface. Tests add objects, call Frame, and look up colours with
// Rgb.
class Offscreen : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        // A null result means no offscreen context could be made; the code after the check
        // dereferences the surface.
        surface = EglOffscreen::Open(kW, kH, &why);
        if (!surface) IMMUNE_SKIP_UNLESS_CI("offscreen rendering is not available here: " << why);
        std::filesystem::create_directories(dir.Path() + "/models");
        // The asset root is the temporary folder, so the real fonts are linked into it for the
        // text test, while models written by a test stay out of the source tree.
        std::filesystem::create_symlink(std::filesystem::path(IMMUNE_SOURCE_DIR) / "assets/fonts",
                                        dir.Path() + "/fonts");
        t = std::make_unique<TestWorld>(1, dir.Path());
        // Projected points and scaled canvas points are used directly as pixel positions, which
        // holds only while the screen has the surface's size.
        t->services.screen.SetSize(surface->Size());
        render = &t->world.AddSystem<RenderSystem>(
            std::make_unique<GlDevice>(*surface, t->world.assetRoot()));
    }
    // The world owns the render system and its GL device, which was built on the surface, so the
    // world goes first while the surface is still open.
    void TearDown() override { t.reset(); }

    // The position is set before LookAt, because the direction to the target depends on where the
    // camera stands.
    Camera& AddCamera(vec3 position, vec3 lookAt) {
        Object& o = t->world.CreateObject("Camera");
        o.transform.SetPosition(position);
        o.transform.LookAt(lookAt);
        return o.AddComponent<Camera>();
    }
    // The unlit shader keeps lights out of the result, so a test can expect the colour it passed.
    // The renderer is returned so that the material can be changed between frames.
    MeshRenderer& AddBox(vec3 position, vec4 color, const char* name = "Box") {
        Object& o = t->world.CreateObject(name);
        o.transform.SetPosition(position);
        o.AddComponent<MeshFilter>().SetMesh(BuiltinMesh("Cube"));
        auto& r = o.AddComponent<MeshRenderer>();
        r.material().SetShader(Shader::Find("Standard/Unlit"));
        r.material().SetColor(color);
        return r;
    }
    // Runs exactly one world step and reads back what it drew. Changes made before the call show
    // in its result, and each call also moves world time on by one frame.
    std::vector<uint8_t> Frame() {
        t->Step();
        return surface->ReadPixels();
    }

    std::unique_ptr<EglOffscreen> surface;
    TempDir dir;
    std::unique_ptr<TestWorld> t;
    // Owned by the world, so it is good only until TearDown resets that.
    RenderSystem* render = nullptr;
};

// A model attached to a rig by joint names shows where the camera projects the joint.
TEST_F(Offscreen, AModelJointIsDrawnWhereItsPositionProjects) {
    // The file has to exist before the ModelRenderer loads it, and its joint name has to equal the
    // name of the child object made below, which is how the two are matched.
    render_test::WriteGlb(dir.Path() + "/models/runner.glb",
                          {{"Hips", -1, {0, 1, 0}, true, vec3(0.6f), {1, 0, 0, 1}}});
    Camera& camera = AddCamera({0, 4, -8}, {0, 1, 2});
    t->world.CreateObject("Sun").AddComponent<Light>();
    Object& runner = t->world.CreateObject("Runner");
    t->world.CreateObject("Hips", &runner);
    runner.AddComponent<ModelRenderer>().model = "runner.glb";
    // The model name can only be set after AddComponent has returned, so Awake is called here,
    // once the name is in place.
    runner.GetComponent<ModelRenderer>()->Awake();
    // The places vary side and depth, so a mirrored axis or a wrong perspective divide would miss
    // at least one of them.
    for (vec3 p : {vec3(-2, 0, 0), vec3(0, 0, 4), vec3(2.5f, 0, -1), vec3(0.5f, 0, 10)}) {
        runner.transform.SetPosition(p);
        const auto pixels = Frame();
        const vec3 at = camera.WorldToScreenPoint(runner.Find("Hips")->transform.Position());
        const vec3 c = Rgb(pixels, vec2(at));
        // The joint is lit, so its brightness is not known exactly. Red leading green and blue by
        // a margin identifies it without fixing a shade.
        EXPECT_GT(c.x, c.y + 0.4f) << "runner at " << p.x << "," << p.z;
        EXPECT_GT(c.x, c.z + 0.4f) << "runner at " << p.x << "," << p.z;
        // Samples 60 pixels towards the wider side, which keeps the point on the picture: x = 40
        // looks at 100, x = 120 looks at 60. Without this check a picture red all over would pass.
        const vec3 away = Rgb(pixels, vec2(at) + vec2(at.x < kW / 2 ? 60 : -60, 0));
        EXPECT_LT(away.x - away.y, 0.3f) << "only the runner is red";
    }
}

// A full-screen pass through the camera fade shader: 0 shows only the colour, 1 the picture.
class FadePass : public ImageEffect {
  public:
    // Public so that a test can change the shader's values between frames while the pass stays on
    // the camera.
    Material material{"Hidden/FadeCameraShader"};
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        Graphics::Blit(source, destination, &material);
    }
};

TEST_F(Offscreen, CameraFadeShowsOnlyItsColourAtZeroAndThePictureAtOne) {
    Camera& camera = AddCamera({0, 2, -6}, {0, 0, 0});
    AddBox({0, 0, 0}, {0, 1, 0, 1});
    const vec2 box = vec2(camera.WorldToScreenPoint({0, 0, 0}));
    // Taken before the pass is added, so it is the untouched picture that the later frames are
    // measured against.
    const auto plain = Frame();
    auto& fade = camera.object().AddComponent<FadePass>();
    fade.material.SetColor(vec4(1, 0, 1, 1));
    struct Case {
        float opacity;
        vec3 atBox, atCorner;
    };
    // The corner lies well away from the box, so the pass is checked both on a mesh and on the sky
    // behind it.
    const vec3 picBox = Rgb(plain, box), picCorner = Rgb(plain, {5, 5});
    const vec3 magenta{1, 0, 1};
    // The half-way case mixes the colours as read from the picture, not in linear light: magenta
    // (1, 0, 1) and the green box (0, 1, 0) give (0.5, 0.5, 0.5). A mix in linear light would show
    // about 0.73 instead.
    for (const Case& c :
         {Case{0.f, magenta, magenta}, Case{1.f, picBox, picCorner},
          Case{0.5f, glm::mix(magenta, picBox, 0.5f), glm::mix(magenta, picCorner, 0.5f)}}) {
        fade.material.SetFloat("_opacity", c.opacity);
        const auto pixels = Frame();
        EXPECT_TRUE(Near(Rgb(pixels, box), c.atBox)) << "opacity " << c.opacity;
        EXPECT_TRUE(Near(Rgb(pixels, {5, 5}), c.atCorner)) << "opacity " << c.opacity;
    }
}

// Takes the same path as FadePass; the test hands its mask, colour and value to the shader through
// the material.
class MaskedFadePass : public ImageEffect {
  public:
    Material material{"Hidden/FadeCameraTextureShader"};
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        Graphics::Blit(source, destination, &material);
    }
};

// The sky fills what no mesh covers, the same with or without an image pass; without a camera
// the screen shows the horizon colour, never the picture a camera left in an earlier frame.
TEST_F(Offscreen, TheSkyFillsWhatNoMeshCoversAndNoCameraShowsTheHorizon) {
    // No environment is added to the world, so the renderer is expected to use the same defaults
    // as this fresh one.
    const RenderEnvironment env;
    const vec3 horizon = vec3(env.skyHorizonColor);
    Camera& camera = AddCamera({0, 1, -6}, {0, 1, 0});
    // Red occurs nowhere else in the scene, so a background showing through in place of the sky
    // would be noticed.
    camera.backgroundColor = vec4(1, 0, 0, 1);
    AddBox({0, 1, 0}, {0, 1, 0, 1});
    const auto direct = Frame();
    const vec2 box = vec2(camera.WorldToScreenPoint({0, 1, 0}));  // once the screen size is known
    const vec2 top{kW / 2.f, kH - 3.f};
    EXPECT_TRUE(Near(Rgb(direct, box), {0, 1, 0}));
    EXPECT_FALSE(Near(Rgb(direct, top), {1, 0, 0}, 0.2f)) << "the sky, not the background colour";
    EXPECT_FALSE(Near(Rgb(direct, top), horizon)) << "high up the sky is bluer than the horizon";
    // No opacity is set on this pass, so the check also relies on the shader's default leaving the
    // picture unchanged.
    camera.object().AddComponent<FadePass>();
    const auto through = Frame();
    EXPECT_TRUE(Near(Rgb(through, box), Rgb(direct, box)));
    EXPECT_TRUE(Near(Rgb(through, top), Rgb(direct, top)));
    // With its object inactive the camera no longer draws. The box's place is sampled again
    // because a left-over picture would still be green there.
    camera.object().SetActive(false);
    const auto none = Frame();
    for (vec2 p : {box, top, vec2(3, 3)})
        EXPECT_TRUE(Near(Rgb(none, p), horizon)) << p.x << "," << p.y;
}

TEST_F(Offscreen, MaskedFadeCoversAllAtZeroAndNothingAtOne) {
    Camera& camera = AddCamera({0, 2, -6}, {0, 0, 0});
    AddBox({0, 0, 0}, {0, 1, 0, 1});
    // Kept from before the pass exists, as the reference for wherever the mask lets the picture
    // through.
    const auto plain = Frame();
    auto& pass = camera.object().AddComponent<MaskedFadePass>();
    // The mask runs from black on the left to white on the right.
    std::vector<uint8_t> ramp;
    // Sixteen texels whose red goes from 0 to 15 * 17 = 255 in even steps. Only red varies, so the
    // mask has to be read from that channel.
    for (int x = 0; x < 16; ++x) ramp.insert(ramp.end(), {uint8_t(x * 17), 0, 0, 255});
    pass.material.SetTexture("_MaskTex", Texture::FromPixels("ramp", 16, 1, ramp));
    pass.material.SetColor("_MaskColor", vec4(0, 0, 1, 1));
    // Ten pixels in from each edge the ramp is close to 0 on the left and to 1 on the right, far
    // from the value of 0.5 used last, so neither sample falls on the moving edge.
    const vec2 left{10, kH / 2}, right{kW - 10, kH / 2};
    pass.material.SetFloat("_MaskValue", 0.f);
    auto pixels = Frame();
    EXPECT_TRUE(Near(Rgb(pixels, left), {0, 0, 1}));
    EXPECT_TRUE(Near(Rgb(pixels, right), {0, 0, 1}));
    pass.material.SetFloat("_MaskValue", 1.f);
    pixels = Frame();
    EXPECT_TRUE(Near(Rgb(pixels, left), Rgb(plain, left)));
    EXPECT_TRUE(Near(Rgb(pixels, right), Rgb(plain, right)));
    // The left sample's mask is below 0.5 and already shows the picture; the right one's is above
    // it and stays blue. Swapped sides would mean the comparison or the ramp is reversed.
    pass.material.SetFloat("_MaskValue", 0.5f);
    pixels = Frame();
    EXPECT_TRUE(Near(Rgb(pixels, left), Rgb(plain, left))) << "dark mask shows first";
    EXPECT_TRUE(Near(Rgb(pixels, right), {0, 0, 1}));
}

// Colours go to linear for the light and back to sRGB per pixel: an unlit mesh near the camera
// shows its colour as set, to within a step of the 8-bit picture, from dark to light.
TEST_F(Offscreen, AnUnlitMeshShowsItsColourAsSet) {
    Camera& camera = AddCamera({0, 2, -6}, {0, 0, 0});
    MeshRenderer& box = AddBox({0, 0, 0}, vec4(1.f));
    const vec2 at = vec2(camera.WorldToScreenPoint({0, 0, 0}));
    // The darkest values fall on the straight part of the sRGB curve, below about 0.04, and the
    // others on its power part, so both branches of the conversion are exercised.
    for (vec3 colour : {vec3(0.01f, 0.03f, 0.06f), vec3(0.1f, 0.2f, 0.3f), vec3(0.5f),
                        vec3(0.62f, 0.75f, 0.87f), vec3(0.96f, 0.98f, 1.f)}) {
        box.material().SetColor(vec4(colour, 1.f));
        const vec3 shown = Rgb(Frame(), at);
        // Rounding alone can cost half a step: 0.01 is 2.55 of 255 and can only be stored as 2 or
        // 3. The tolerance of 1.5 steps leaves room for one more.
        EXPECT_TRUE(Near(shown, colour, 1.5f / 255.f))
            << "set " << colour.x << "," << colour.y << "," << colour.z << ", shown " << shown.x
            << "," << shown.y << "," << shown.z;
    }
}

TEST_F(Offscreen, RepeatedMeshesOfOneMaterialAreOneDraw) {
    AddCamera({0, 12, -20}, {0, 0, 10});
    // Adds to the boxes already there, so count(1) followed by count(49) draws 50. Every box sets
    // up its own renderer with equal material values, and it is these that have to be grouped.
    auto count = [&](int boxes) {
        for (int i = 0; i < boxes; ++i)
            AddBox({float(i % 10) - 5.f, 0.f, float(i / 10) * 2.f}, {1, 0.5f, 0, 1});
        Frame();
        return render->Stats().drawCalls;
    };
    // Used as the baseline instead of a literal 1, since a frame may contain draws other than the
    // boxes, such as the sky.
    const int one = count(1);
    const int fifty = count(49);
    EXPECT_EQ(fifty, one) << "instanced: 50 boxes cost what one does";
    EXPECT_EQ(render->Stats().instances, 50);
    // The fifty boxes must stay in their batch while this one adds a single draw of its own.
    AddBox({0, 0, 0}, {0, 0, 1, 1}).material().SetFloat("_Wobble", 1.f);
    Frame();
    EXPECT_EQ(render->Stats().drawCalls, one + 1) << "another material value, another batch";
}

// The UI: a plain image in its rect, a horizontal fill, text inside its box, the fade cover.
TEST_F(Offscreen, UiElementsDrawInTheirRectangles) {
    Object& canvas = t->world.CreateObject("UI");
    canvas.AddComponent<Canvas>();
    // With both anchors on one point the rect does not stretch with its parent, so sizeDelta is
    // its size in canvas units.
    auto element = [&](const char* name, vec2 anchor, vec2 size) -> Object& {
        Object& o = t->world.CreateObject(name, &canvas);
        auto& r = o.AddComponent<RectTransform>();
        r.anchorMin = r.anchorMax = anchor;
        r.sizeDelta = size;
        return o;
    };
    Object& bar = element("Bar", {0.5f, 0.8f}, {600, 80});
    auto& fill = bar.AddComponent<Image>();
    fill.color = vec4(1, 0, 0, 1);
    fill.fillAmount = 0.5f;
    Object& label = element("Label", {0.5f, 0.5f}, {800, 200});
    auto& text = label.AddComponent<Text>();
    text.text = "LEVEL 7";
    text.fontSize = 120;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = vec4(0, 0, 0, 1);
    const float s = canvas.GetComponent<Canvas>()->ScaleFactor();
    const Rect barRect = bar.GetComponent<RectTransform>()->CanvasRect();
    // Canvas units times the scale factor are screen pixels, with y upwards in both, so the result
    // can go straight to Rgb.
    auto toScreen = [&](vec2 canvasPoint) { return canvasPoint * s; };
    auto pixels = Frame();
    // The fill covers the first 300 of the bar's 600 units. The samples at a quarter and three
    // quarters, 150 and 450, sit in the middle of each half, away from the fill's edge.
    EXPECT_TRUE(
        Near(Rgb(pixels, toScreen(barRect.min + barRect.size * vec2(0.25f, 0.5f))), {1, 0, 0}));
    EXPECT_FALSE(Near(Rgb(pixels, toScreen(barRect.min + barRect.size * vec2(0.75f, 0.5f))),
                      {1, 0, 0}, 0.2f))
        << "half filled from the left";
    const Rect labelRect = label.GetComponent<RectTransform>()->CanvasRect();
    // Steps by 1 / s canvas units, which is one screen pixel, and counts samples close to black. A
    // step of one unit would read the same pixel repeatedly when the canvas is scaled down.
    auto darkIn = [&](const std::vector<uint8_t>& px, Rect r) {
        int dark = 0;
        for (float y = r.min.y; y < r.Max().y; y += 1.f / s)
            for (float x = r.min.x; x < r.Max().x; x += 1.f / s)
                dark += glm::length(Rgb(px, toScreen({x, y}))) < 0.3f;
        return dark;
    };
    EXPECT_GT(darkIn(pixels, labelRect), 20) << "the label's glyphs";
    // The strip is 200 units high and starts 300 lower, which leaves a gap of 100 units under the
    // label, so only text that leaves its box by far would be counted.
    EXPECT_EQ(darkIn(pixels, Rect{labelRect.min - vec2(0, 300), labelRect.size}), 0)
        << "nothing below it";

    Object& cover = element("Cover", {0.5f, 0.5f}, {1080, 1920});
    auto& image = cover.AddComponent<Image>();
    Material coverMaterial("UI/FadeCover");
    coverMaterial.SetColor(vec4(0, 0, 0, 1));
    // The image refers to this material instead of copying it, so the later SetFloat calls take
    // effect, and the material has to live through the last Frame.
    image.material = &coverMaterial;
    coverMaterial.SetFloat("_Progress", 0.f);
    const auto clear = Frame();
    // The bar's centre is exactly where its fill ends, so the sample moves 100 units left, onto
    // red.
    EXPECT_TRUE(Near(Rgb(clear, toScreen(barRect.Center() - vec2(100, 0))), {1, 0, 0}))
        << "progress 0 is clear";
    coverMaterial.SetFloat("_Progress", 1.f);
    const auto covered = Frame();
    for (vec2 p : {vec2(2, 2), vec2(kW / 2, kH / 2), vec2(kW - 3, kH - 3)})
        EXPECT_TRUE(Near(Rgb(covered, p), {0, 0, 0})) << "progress 1 covers " << p.x << "," << p.y;
}

TEST_F(Offscreen, AMissingSpriteDrawsItsColourAndWarnsOnceNamingIt) {
    Object& canvas = t->world.CreateObject("UI");
    canvas.AddComponent<Canvas>();
    auto& r = t->world.CreateObject("Badge", &canvas).AddComponent<RectTransform>();
    r.sizeDelta = {400, 400};
    auto& image = r.object().AddComponent<Image>();
    // The temporary asset folder holds only fonts and an empty models folder, so this name cannot
    // be found.
    image.sprite = "no_such_badge";
    image.color = vec4(0, 0, 1, 1);
    const auto pixels = Frame();
    // A second frame draws the missing sprite again; a warning given on every draw would then be
    // counted twice.
    Frame();
    EXPECT_TRUE(Near(Rgb(pixels, {kW / 2.f, kH / 2.f}), {0, 0, 1}));
    int warnings = 0;
    for (const auto& line : t->log.Lines())
        warnings += line.text.find("no_such_badge") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
