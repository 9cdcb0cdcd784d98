/*
 * Registers six Image fields under the names the type registry knows them by; no drawing happens
 * here.
 */
#include "engine/ui/image.h"

#include "engine/ui/ui_types.h"

IMMUNE_REGISTER(engine::Image) {
    type.Field("sprite", &engine::Image::sprite)
        .Field("color", &engine::Image::color)
        .Field("cornerRadius", &engine::Image::cornerRadius)
        .Field("fillMethod", &engine::Image::fillMethod)
        .Field("fillAmount", &engine::Image::fillAmount)
        .Field("material", &engine::Image::material);
}
