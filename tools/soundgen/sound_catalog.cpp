/*
 * Describes the sounds as plain data: small helpers turn one or two MIDI pitches into a list of
 * notes, and GameSounds() calls them with the pitches of each variant. No samples are computed
 * here; Render does that from the returned recipes. Notes are filled by position (start, length,
 * pitch, end pitch, amplitude, timbre, vibrato), so the order of Note's fields matters. Amplitudes
 * only set the balance within a recipe, because its last number fixes the final peak.
 */
#include "tools/soundgen/sound_catalog.h"

namespace soundgen {

namespace {

// A quick two-note chime rising by a third or a fourth, bright and short.
SoundRecipe Pickup(const char* name, double low, double high) {
    // The second note enters at 0.055 s while the first still rings until 0.16 s. A faint copy an
    // octave higher starts with it.
    return {name,
            {{0.0, 0.16, low, 0, 0.8, Timbre::Bell},
             {0.055, 0.26, high, 0, 1.0, Timbre::Bell},
             {0.055, 0.20, high + 12, 0, 0.18, Timbre::Bell}},
            0.70};
}

// A soft buzzing drop: clearly a setback, never harsh.
SoundRecipe Virus(const char* name, double from, double to) {
    // The lower voice makes the same drop an octave down, but within its own 0.12 s, so it lands
    // well before the main voice does at 0.28 s.
    return {name,
            {{0.0, 0.28, from, to, 1.0, Timbre::Buzz, 0.25},
             {0.0, 0.12, from - 12, to - 12, 0.5, Timbre::Soft}},
            0.50};
}

// A rising arpeggio with a sparkle on top.
SoundRecipe Upgrade(const char* name, double root) {
    // The steps 0, 4, 7 and 12 spell a major chord: root 72 gives 72, 76, 79 and 84, entering 0.07
    // s apart.
    return {name,
            {{0.00, 0.30, root, 0, 0.8, Timbre::Bell},
             {0.07, 0.30, root + 4, 0, 0.85, Timbre::Bell},
             {0.14, 0.30, root + 7, 0, 0.9, Timbre::Bell},
             {0.21, 0.45, root + 12, 0, 1.0, Timbre::Bell},
             {0.26, 0.30, root + 24, 0, 0.15, Timbre::Bell}},
            0.72};
}

// Two sighing notes stepping down.
SoundRecipe Downgrade(const char* name, double from) {
    return {name,
            {{0.00, 0.22, from, from - 1, 0.9, Timbre::Soft},
             {0.18, 0.34, from - 5, from - 7, 1.0, Timbre::Soft, 0.15}},
            0.50};
}

SoundRecipe Win() {
    // Three single notes climb the chord, then all of it sounds together from 0.38 s, just before
    // the third note ends at 0.40 s.
    const double c5 = 72;
    return {"win",
            {{0.00, 0.16, c5, 0, 0.8, Timbre::Pluck},
             {0.12, 0.16, c5 + 4, 0, 0.85, Timbre::Pluck},
             {0.24, 0.16, c5 + 7, 0, 0.9, Timbre::Pluck},
             {0.38, 1.00, c5, 0, 0.55, Timbre::Pluck},
             {0.38, 1.00, c5 + 4, 0, 0.55, Timbre::Pluck},
             {0.38, 1.00, c5 + 7, 0, 0.55, Timbre::Pluck},
             {0.38, 1.10, c5 + 12, 0, 0.8, Timbre::Bell},
             {0.50, 0.60, c5 + 24, 0, 0.12, Timbre::Bell}},
            0.80};
}

// A gentle "aww": three steps down and a long last note with vibrato.
SoundRecipe Lose() {
    const double g4 = 67;
    return {"lose",
            {{0.00, 0.26, g4, 0, 0.9, Timbre::Soft},
             {0.26, 0.26, g4 - 1, 0, 0.9, Timbre::Soft},
             {0.52, 0.26, g4 - 2, 0, 0.9, Timbre::Soft},
             {0.78, 0.80, g4 - 3, g4 - 4, 1.0, Timbre::Soft, 0.25}},
            0.50};
}

SoundRecipe Click(const char* name, double pitch) {
    return {name, {{0.0, 0.045, pitch, pitch - 3, 1.0, Timbre::Tick}}, 0.50};
}

}  // namespace

std::vector<SoundRecipe> GameSounds() {
    // Names become file names, so they must be unique or a later sound would replace an earlier
    // one.
    return {
        Pickup("pickup_1", 84, 88),
        Pickup("pickup_2", 86, 91),
        Pickup("pickup_3", 88, 93),
        Virus("virus_1", 57, 50),
        Virus("virus_2", 55, 48),
        Upgrade("upgrade_1", 72),
        Upgrade("upgrade_2", 74),
        Downgrade("downgrade_1", 67),
        Downgrade("downgrade_2", 65),
        Win(),
        Lose(),
        Click("click_1", 91),
        Click("click_2", 89),
    };
}

}  // namespace soundgen
