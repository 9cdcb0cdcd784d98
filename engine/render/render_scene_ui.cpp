// The UI half of gathering: every root canvas, in scene order, as images and texts in pixels.

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/render_scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <cmath>

namespace engine {

namespace {

// The first colour-tinting Selectable on the image's own object that targets this image, or names
// no target, decides the tint. Not being interactable outranks being pressed. White leaves the
// image's colour unchanged in the multiplication.
vec4 StateTint(const Image& image) {
    for (const Selectable* s : image.object().GetComponents<Selectable>()) {
        if (s->transition != Transition::ColorTint) continue;
        if (s->targetGraphic && s->targetGraphic.Get() != &image) continue;
        if (!s->IsInteractable()) return s->colors.disabledColor;
        if (s->IsPressed()) return s->colors.pressedColor;
        return s->colors.normalColor;
    }
    return vec4(1.f);
}

// Returns a reference to a string held by the Selectable or the image, because GatherUi stores its
// address. A state without a sprite of its own falls through to the next Selectable and finally to
// the image's normal sprite.
const std::string& StateSprite(const Image& image) {
    for (const Selectable* s : image.object().GetComponents<Selectable>()) {
        if (s->transition != Transition::SpriteSwap) continue;
        if (s->targetGraphic && s->targetGraphic.Get() != &image) continue;
        if (!s->IsInteractable() && !s->spriteState.disabledSprite.empty())
            return s->spriteState.disabledSprite;
        if (s->IsInteractable() && s->IsPressed() && !s->spriteState.pressedSprite.empty())
            return s->spriteState.pressedSprite;
    }
    return image.sprite;
}

}  // namespace

void RenderScene::GatherUi(UiDrawList& out) {
    Settle();
    out.Clear();
    // The tree walk puts the canvases in scene order. It collects nested ones too, and IsRoot is
    // asked below at each gathering.
    if (canvasesChanged_ && world_) {
        canvasOrder_.clear();
        for (int i = 0; i < world_->RootCount(); ++i)
            world_->GetRoot(i).VisitTree([&](Object& o) {
                for (const auto& c : o.Components())
                    if (c->Is<Canvas>()) canvasOrder_.push_back(static_cast<Canvas*>(c.get()));
            });
        canvasesChanged_ = false;
    }
    out.elements.reserve(uiGraphics_);
    for (const Canvas* canvas : canvasOrder_)
        if (canvas->IsRoot() && canvas->IsActiveAndEnabled())
            GatherUiTree(canvas->object(), canvas->ScaleFactor(), out);
}

// Adds an object's own elements before its children's, so children are drawn over their parent. An
// inactive object ends the walk for its whole subtree, while one without a RectTransform adds
// nothing but still has its children visited.
void RenderScene::GatherUiTree(const Object& object, float scale, UiDrawList& out) const {
    if (!object.ActiveSelf()) return;
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        const Rect r = rt->CanvasRect();
        // Scales of the element and the objects above it (a panel easing in) shrink its text
        // and corners with its rectangle.
        const float own = rt->LocalRect().size.y;
        // With scale 2, a local height of 100 and a canvas height of 50, the result is 2 * 0.5 =
        // 1. A zero local height would divide by zero, so it takes the canvas scale alone.
        const float elementScale = own != 0.f ? scale * std::abs(r.size.y / own) : scale;
        for (const auto& c : object.Components()) {
            if (!c->enabled()) continue;
            UiElement e;
            e.min = r.min * scale;
            e.size = r.size * scale;
            e.scale = elementScale;
            if (c->Is<Image>()) {
                const auto& image = static_cast<const Image&>(*c);
                e.color = image.color * StateTint(image);
                // Tested after the state tint is applied, so a Selectable whose tint has zero
                // alpha hides the image altogether.
                if (e.color.w <= 0.f || image.fillAmount <= 0.f) continue;
                e.sprite = &StateSprite(image);
                e.fillMethod = int(image.fillMethod);
                e.fillAmount = image.fillAmount;
                e.material = image.material.Get();
                e.cornerRadius = image.cornerRadius;
            } else if (c->Is<Text>()) {
                const auto& text = static_cast<const Text&>(*c);
                if (text.text.empty() || text.color.w <= 0.f) continue;
                e.kind = UiElement::Kind::Text;
                e.color = text.color;
                // The element points at the component's string, so the list must be drawn before
                // the text is changed or destroyed.
                e.text = &text.text;
                e.fontSize = int(text.fontSize);
                e.alignment = int(text.alignment);
            } else {
                continue;
            }
            out.elements.push_back(e);
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) GatherUiTree(object.GetChild(i), scale, out);
}

}  // namespace engine
