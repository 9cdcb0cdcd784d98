/*
 * Registers Text's four fields; ui_types.h is included for the TextAnchor value names.
 */
#include "engine/ui/text.h"

#include "engine/ui/ui_types.h"

IMMUNE_REGISTER(engine::Text) {
    type.Field("text", &engine::Text::text)
        .Field("fontSize", &engine::Text::fontSize)
        .Field("color", &engine::Text::color)
        .Field("alignment", &engine::Text::alignment);
}
