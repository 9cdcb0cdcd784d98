/*
 * Loads scenes from JSON and follows the values into working widgets: numbers, colours and enum
 * names land in component fields, and asset names turn into the shared Signal and SharedFloat
 * objects that the widgets then raise or write. Assets are loaded before the scene, whose fields
 * refer to them by name. A value that is wrong by itself is reported in the diagnostics with its
 * file and JSON path. A slider whose two limits contradict each other is reported in the log and
 * goes on working.
 */
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;

namespace {

// The names are the link between three places: these assets, the onClick and onValueChanged fields
// of the scene, and the Asset lookups in the checks. The text is parsed before any test runs, so a
// syntax error here would end the program at start-up and not fail a single test.
const json kAssets = json::parse(R"({"assets": [
    {"type": "Signal", "name": "pauseClicked"},
    {"type": "SharedFloat", "name": "speed"}
]})");

}  // namespace

TEST(UiData, ScenesCreateAndTuneEveryWidget) {
    testing_support::TestWorld t;
    t.LoadAssets(kAssets);
    // The scene names only some fields of each widget; the ones it leaves out keep their defaults,
    // which the checks below rely on in places.
    auto roots = t.LoadScene(json::parse(R"({"objects": [{"name": "Overlay",
      "components": [{"type": "Canvas", "fields": {"scaleMode": "ConstantPixelSize",
          "scaleFactor": 2, "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5,
          "renderMode": "ScreenSpaceCamera"}}],
      "children": [
        {"name": "Pause", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1],
                "pivot": [1, 1], "anchoredPosition": [-20, -20], "sizeDelta": [96, 96]}},
            {"type": "Image", "fields": {"sprite": "pause_up", "color": [1, 1, 1, 0.5],
                "fillMethod": "Radial360", "fillAmount": 0.25}},
            {"type": "Button", "fields": {"onClick": "pauseClicked", "transition": "SpriteSwap",
                "spriteState": {"pressedSprite": "pause_down"},
                "colors": {"pressedColor": [1, 0, 0, 1]}}}]},
        {"name": "Label", "components": [{"type": "Text", "fields": {"text": "level 7",
            "fontSize": 48, "color": [1, 1, 1, 1], "alignment": "MiddleCenter"}}]},
        {"name": "Speed", "components": [{"type": "Slider", "fields": {"minValue": 1,
            "maxValue": 5, "wholeNumbers": true, "value": 9, "onValueChanged": "speed",
            "interactable": false}}]}]}]})"));
    // An ASSERT and not an EXPECT, because the next line indexes the first root and must not run
    // on an empty list.
    ASSERT_EQ(roots.size(), 1u);
    Object& overlay = *roots[0];

    auto* canvas = overlay.GetComponent<Canvas>();
    EXPECT_EQ(canvas->scaleMode, CanvasScaleMode::ConstantPixelSize);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
    // ConstantPixelSize takes the authored factor directly, so the reference resolution and match
    // are loaded but do not affect this result.
    EXPECT_EQ(canvas->ScaleFactor(), 2.f);
    EXPECT_EQ(canvas->referenceResolution.Get(), vec2(720, 1280));
    EXPECT_EQ(canvas->matchWidthOrHeight, 0.5f);

    Object& pause = *overlay.Find("Pause");
    auto* rect = pause.GetComponent<RectTransform>();
    EXPECT_EQ(rect->sizeDelta, vec2(96, 96));
    auto* image = pause.GetComponent<Image>();
    EXPECT_EQ(image->sprite, "pause_up");
    EXPECT_EQ(image->color, vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(image->fillAmount, 0.25f);
    auto* button = pause.GetComponent<Button>();
    // Compares addresses: the button has to hold the loaded asset itself, so that a listener added
    // to the asset later hears the click.
    EXPECT_EQ(button->onClick.Get(), &t.Asset<Signal>("pauseClicked"));
    EXPECT_EQ(button->transition, Transition::SpriteSwap);
    EXPECT_EQ(button->spriteState.pressedSprite, "pause_down");
    EXPECT_EQ(button->colors.pressedColor, vec4(1, 0, 0, 1));
    // The scene gives only pressedColor inside colors, so filling part of a nested object must
    // leave its other entries at their defaults.
    EXPECT_EQ(button->colors.normalColor, vec4(1.f));
    // The scene does not name a target graphic; the button picks up the Image on its own object.
    EXPECT_EQ(button->targetGraphic.Get(), image);

    auto* text = overlay.Find("Label")->GetComponent<Text>();
    EXPECT_EQ(text->text, "level 7");
    EXPECT_EQ(text->fontSize, 48);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);

    // The authored value is brought into the range on load, without writing the shared float.
    auto* slider = overlay.Find("Speed")->GetComponent<Slider>();
    // 9 is above maxValue 5, so the slider loads at 5.
    EXPECT_EQ(slider->Value(), 5.f);
    EXPECT_FALSE(slider->interactable);
    EXPECT_EQ(t.Asset<SharedFloat>("speed").Value(), 0.f);
    // With whole numbers on, 2.4 becomes 2, and the shared float receives the rounded value. A
    // slider that is not interactable still accepts values set from code.
    slider->SetValue(2.4f);
    EXPECT_EQ(t.Asset<SharedFloat>("speed").Value(), 2.f);

    int clicks = 0;
    t.Asset<Signal>("pauseClicked").AddListener([&] { ++clicks; });
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST(UiData, WrongValuesAreReportedWithFileAndPlace) {
    testing_support::TestWorld t;
    // Seven wrong values spread over three components in a single load: the loader has to carry on
    // after each bad field, within a component as well as between components, for all of them to
    // be reported.
    t.LoadScene(json::parse(R"({"objects": [{"name": "Overlay", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [0, 1920], "scaleFactor": "big",
                                      "matchWidthOrHeight": -0.5}},
        {"type": "Image", "fields": {"fillAmount": 1.5, "fillMethod": "Diagonal"}},
        {"type": "Text", "fields": {"fontSize": 0, "alignment": "Middle"}}]}]})"),
                true);
    const std::string report = t.diag.Format();
    // Indices in the paths count from 0, so components/1 is the Image. A vector with one bad part
    // is reported whole, as in [0,1920], where only the 0 breaks the rule.
    const char* expected[] = {
        "test-scene.json#/objects/0/components/0/fields/referenceResolution: expected a value "
        "above 0, found [0,1920]",
        "test-scene.json#/objects/0/components/0/fields/scaleFactor: expected a number, found a "
        "string",
        "test-scene.json#/objects/0/components/0/fields/matchWidthOrHeight: expected a value from "
        "0 to 1, found -0.5",
        "test-scene.json#/objects/0/components/1/fields/fillAmount: expected a value from 0 to 1, "
        "found 1.5",
        "test-scene.json#/objects/0/components/1/fields/fillMethod: 'Diagonal' is not one of "
        "FillMethod",
        "test-scene.json#/objects/0/components/2/fields/fontSize: expected a value above 0, found "
        "0",
        "test-scene.json#/objects/0/components/2/fields/alignment: 'Middle' is not one of "
        "TextAnchor",
    };
    // Each message is searched for as a substring, so the order of the report and any text around
    // the entries do not matter.
    for (const char* e : expected)
        EXPECT_NE(report.find(e), std::string::npos) << "missing: " << e << "\n" << report;
    // The search above cannot notice surplus entries; the exact count catches duplicates and
    // follow-up errors.
    EXPECT_EQ(t.diag.ErrorCount(), 7) << report;
}

TEST(UiData, AnInvertedSliderRangeIsReportedAndStaysUsable) {
    testing_support::TestWorld t;
    auto roots = t.LoadScene(json::parse(R"({"objects": [{"name": "Volume", "components": [
        {"type": "Slider", "fields": {"minValue": 5, "maxValue": 1, "value": 9}}]}]})"));
    // Each limit is a valid number alone and only the pair is wrong, so the message names the
    // object and both values.
    EXPECT_TRUE(t.log.Contains(LogLevel::Error,
                               "Slider range on Volume (Slider): minValue 5 is above maxValue 1"));
    auto* slider = roots[0]->GetComponent<Slider>();
    // The limits then work as if swapped, from 1 to 5: the authored 9 comes down to 5, and the 0
    // set below comes up to 1.
    EXPECT_EQ(slider->Value(), 5.f);
    slider->SetValue(0.f);
    EXPECT_EQ(slider->Value(), 1.f);
}
