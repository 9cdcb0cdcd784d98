/*
 * Registers SpriteState's four sprite strings as fields, each under a key spelled like the member
 * it reads.
 */
#include "engine/ui/sprite_state.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(engine::SpriteState) {
    type.Field("highlightedSprite", &engine::SpriteState::highlightedSprite)
        .Field("pressedSprite", &engine::SpriteState::pressedSprite)
        .Field("selectedSprite", &engine::SpriteState::selectedSprite)
        .Field("disabledSprite", &engine::SpriteState::disabledSprite);
}
