/*
 * Pairs five UI enumerations with their strings through IMMUNE_ENUM; the match is by position, so
 * reordering an enum or its list alone would make existing scene data mean other values.
 */
#pragma once
// Scene-data names of the UI enumerations, in value order.

#include "engine/data/codec.h"
#include "engine/ui/canvas_scale_mode.h"
#include "engine/ui/fill_method.h"
#include "engine/ui/render_mode.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/transition.h"

IMMUNE_ENUM(engine::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera");
IMMUNE_ENUM(engine::CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize",
            "ScaleWithShorterSide");
IMMUNE_ENUM(engine::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");
// Rows run top to bottom, each left to right: "MiddleCenter" is the fifth name, index 4.
IMMUNE_ENUM(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
            "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
IMMUNE_ENUM(engine::Transition, "None", "ColorTint", "SpriteSwap");
