#pragma once
// A small additive synthesiser: a sound is a list of notes, each a tone with a timbre, a pitch
// that may glide, and an envelope. Everything is computed from the notes alone, so the same notes
// give the same samples on every machine.

#include "engine/audio/audio_clip.h"

#include <string>
#include <vector>

namespace soundgen {

enum class Timbre {
    Bell,   // pure tone with bright partials that fade first: chimes, sparkles
    Pluck,  // rounder, quick decay: fanfare notes
    Soft,   // slow attack, few partials: sighs and sad notes
    Buzz,   // odd partials, a softened square: the virus
    Tick,   // a very short high tone over filtered noise: clicks
};

struct Note {
    double start = 0.0;    // seconds
    double length = 0.2;   // seconds, release included
    double midi = 72.0;    // pitch at the start (69 = A4, 440 Hz)
    double midiEnd = 0.0;  // pitch at the end; 0 keeps the start pitch
    double amplitude = 1.0;
    Timbre timbre = Timbre::Bell;
    double vibrato = 0.0;  // depth in semitones, at 5.5 Hz
};

struct SoundRecipe {
    std::string name;
    std::vector<Note> notes;
    double peak = 0.7;  // the loudest sample, as a fraction of full scale
};

constexpr int kSampleRate = 44100;

// Mono 16-bit samples, normalised to the recipe's peak.
engine::AudioClip Render(const SoundRecipe& recipe);

}  // namespace soundgen
