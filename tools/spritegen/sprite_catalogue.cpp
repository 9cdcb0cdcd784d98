/*
 * Lists the sprites with their names, pixel sizes, optional nine-slice insets and drawing
 * functions. Nothing is painted here: each entry holds a lambda that draws onto the canvas it is
 * given, so a caller has to supply a canvas of the listed size and the fonts. Only the place
 * badges and the two captioned buttons use the fonts. Many drawing functions work in fixed pixel
 * coordinates, so a size changed here usually needs a matching change there.
 */
#include "tools/spritegen/sprites.h"

namespace spritegen {

const std::vector<SpriteEntry>& SpriteCatalogue() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid and later calls cost nothing. The immediately called lambda lets the list be
    // filled in steps and still be const.
    static const std::vector<SpriteEntry> entries = [] {
        std::vector<SpriteEntry> list;
        // `place` is captured by value because the drawing function runs long after the loop
        // variable is gone. Places 4 to 6 share one colour scheme and the "th" ending, and differ
        // only in the digit.
        for (int place = 1; place <= 6; ++place)
            list.push_back({"place_" + std::to_string(place), 160, 160, std::nullopt,
                            [place](Canvas& c, const Fonts& f) { DrawPlaceBadge(c, f, place); }});
        // The nine-slice insets must enclose whatever may not stretch, so they follow the drawing
        // code. On the end cards the side margin of 30 plus the corner of 24 makes 54, inside 60;
        // the band ends at 20 + 200 = 220, inside 240; the bottom margin of 40 plus the corner
        // makes 64, inside 70. The health bar's 30 px ends match its frame's radius, and its zero
        // insets leave the vertical direction uncut.
        list.insert(
            list.end(),
            {
                {"health_bar", 600, 60, NineSlice{30, 0, 30, 0},
                 [](Canvas& c, const Fonts&) { DrawHealthBar(c); }},
                {"health_bar_frame", 600, 60, NineSlice{30, 0, 30, 0},
                 [](Canvas& c, const Fonts&) { DrawHealthBarFrame(c); }},
                {"win_screen", 780, 800, NineSlice{60, 240, 60, 70},
                 [](Canvas& c, const Fonts&) { DrawEndCard(c, true); }},
                {"lose_screen", 780, 800, NineSlice{60, 240, 60, 70},
                 [](Canvas& c, const Fonts&) { DrawEndCard(c, false); }},
                {"button_continue", 600, 200, std::nullopt,
                 [](Canvas& c, const Fonts& f) { DrawButton(c, f, kGoldButton, "Continue"); }},
                {"button_retry", 600, 200, std::nullopt,
                 [](Canvas& c, const Fonts& f) { DrawButton(c, f, kSlateButton, "Retry"); }},
                // Shown at 520x140 with the caption as UI text over them.
                {"button_wide", 520, 140, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawWideButton(c, kGoldButton); }},
                {"button_wide_slate", 520, 140, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawWideButton(c, kSlateButton); }},
                {"button_pause", 140, 140, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawPauseButton(c); }},
                {"button_play", 140, 140, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawPlayButton(c); }},
                {"icon_sound_on", 128, 128, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawSoundIcon(c, true); }},
                {"icon_sound_off", 128, 128, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawSoundIcon(c, false); }},
                {"icon_vibration_on", 128, 128, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawVibrationIcon(c, true); }},
                {"icon_vibration_off", 128, 128, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawVibrationIcon(c, false); }},
                {"pause_panel", 800, 1000, NineSlice{60, 60, 60, 70},
                 [](Canvas& c, const Fonts&) { DrawPanel(c, true); }},
                {"toggle_on", 180, 96, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawToggle(c, true); }},
                {"toggle_off", 180, 96, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawToggle(c, false); }},
                // The drag hint's flip-book: centre, left, right; one size so the image never
                // jumps.
                {"hand_hint", 520, 310, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawHandHint(c, 0.f, 0.f); }},
                {"hand_hint_1", 520, 310, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawHandHint(c, -110.f, -8.f); }},
                {"hand_hint_2", 520, 310, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawHandHint(c, 110.f, 8.f); }},
                {"pip_empty", 56, 52, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawHeartPip(c, false); }},
                {"pip_full", 56, 52, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawHeartPip(c, true); }},
                {"prop_mask", 120, 120, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawPropBadge(c, PropGlyph::Mask); }},
                {"prop_shield", 120, 120, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawPropBadge(c, PropGlyph::Shield); }},
                {"prop_cape", 120, 120, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawPropBadge(c, PropGlyph::Cape); }},
                {"prop_crown", 120, 120, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawPropBadge(c, PropGlyph::Crown); }},
                {"rung_top", 120, 120, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawPropBadge(c, PropGlyph::Star); }},
                {"panel_round", 256, 256, NineSlice{32, 32, 32, 32},
                 [](Canvas& c, const Fonts&) { DrawPanel(c, false); }},
                {"particle_soft", 64, 64, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawSoftParticle(c); }},
                {"blob_shadow", 128, 128, std::nullopt,
                 [](Canvas& c, const Fonts&) { DrawBlobShadow(c); }},
            });
        // The order is the six place badges, then the entries above as written.
        return list;
    }();
    return entries;
}

}  // namespace spritegen
