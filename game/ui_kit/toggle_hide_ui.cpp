/*
 * Keeps one shown flag and applies it to each listed object. Other objects are switched on or off
 * with their whole tree, while the component's own object, if listed, is just recoloured. Setting
 * the state it already has applies it again.
 */
#include "game/ui_kit/toggle_hide_ui.h"

#include "engine/data/codec.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

namespace {

// The object and every object below it, depth first, each switched on or off by its own flag.
void SetTreeActive(engine::Object& root, bool active) {
    // Showing switches on every descendant, including one that was off before the hide.
    root.VisitTree([active](engine::Object& o) { o.SetActive(active); });
}

}  // namespace

void ToggleHideUI::Toggle() {
    SetState(!state);
}

void ToggleHideUI::SetState(bool shown) {
    state = shown;
    Apply();
}

void ToggleHideUI::Apply() {
    for (const auto& entry : images) {
        engine::Object& target = entry.Require();
        // Compared by address, so the own object is recognised wherever it stands in the list.
        if (&target == &object())
            ApplyToOwnObject();
        else
            SetTreeActive(target, state);
    }
}

void ToggleHideUI::ApplyToOwnObject() {
    const engine::vec4 clear(0.f);
    auto* image = object().GetComponent<engine::Image>();
    if (!image)
        throw engine::MissingReferenceError("'" + object().Path() +
                                            "' lists itself in images but has no Image");
    // Showing sets fixed colours, a white image and black text, and not those from before the
    // hide. The text is the first one found on or below this object, and it may be absent.
    image->color = state ? engine::vec4(1.f) : clear;
    if (auto* label = object().GetComponentInChildren<engine::Text>())
        label->color = state ? engine::vec4(0.f, 0.f, 0.f, 1.f) : clear;
}

}  // namespace game

IMMUNE_REGISTER(game::ToggleHideUI) {
    type.Field("images", &game::ToggleHideUI::images)
        .Field("state", &game::ToggleHideUI::state)
        .Handler("Toggle", &game::ToggleHideUI::Toggle)
        .Handler("SetState", &game::ToggleHideUI::SetState);
}
