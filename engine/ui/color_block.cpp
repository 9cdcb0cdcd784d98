/*
 * Registers the five tints and the fade time of ColorBlock. The strings are the keys in scene
 * data, so renaming one breaks data that uses it.
 */
#include "engine/ui/color_block.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(engine::ColorBlock) {
    type.Field("normalColor", &engine::ColorBlock::normalColor)
        .Field("highlightedColor", &engine::ColorBlock::highlightedColor)
        .Field("pressedColor", &engine::ColorBlock::pressedColor)
        .Field("selectedColor", &engine::ColorBlock::selectedColor)
        .Field("disabledColor", &engine::ColorBlock::disabledColor)
        .Field("fadeDuration", &engine::ColorBlock::fadeDuration);
}
