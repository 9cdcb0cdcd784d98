/*
 * Turns a recipe's notes into 16-bit samples by summing sine waves. Render sizes one buffer of
 * doubles to the end of the latest note, has AddNote add every note into it, then scales the
 * result to the recipe's peak and rounds it. AddNote takes the attack, partials and noise share
 * from ShapeOf and keeps its own phases and noise generator, so notes share nothing but the
 * buffer.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
// Every note ends with this fade, so that no sound stops with a click.
constexpr double kRelease = 0.012;

// Twelve semitones double the frequency: 69 gives 440 Hz and 81 gives 880 Hz. Fractions are fine,
// and glides and vibrato rely on them.
double Frequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

struct Partial {
    double ratio;      // of the fundamental
    double amplitude;  // relative
    double decay;      // seconds to fall to 1/e; 0 = no decay
};

struct Shape {
    double attack;  // seconds
    std::vector<Partial> partials;
    double noise;  // share of filtered noise
};

Shape ShapeOf(Timbre timbre) {
    switch (timbre) {
        case Timbre::Bell:
            // The 4.2 ratio is not a whole multiple of the fundamental, which adds a metallic edge
            // that fades within the first moments.
            return {
                0.004, {{1, 1.0, 0.22}, {2, 0.35, 0.10}, {3, 0.12, 0.06}, {4.2, 0.06, 0.04}}, 0};
        case Timbre::Pluck:
            return {0.006, {{1, 1.0, 0.30}, {2, 0.45, 0.15}, {3, 0.20, 0.08}}, 0};
        case Timbre::Soft:
            return {0.05, {{1, 1.0, 0.0}, {2, 0.18, 0.0}}, 0};
        case Timbre::Buzz:
            return {0.01, {{1, 1.0, 0.0}, {3, 0.30, 0.0}, {5, 0.12, 0.0}, {7, 0.05, 0.0}}, 0};
        case Timbre::Tick:
            return {0.0008, {{1, 1.0, 0.012}, {2.7, 0.3, 0.006}}, 0.35};
    }
    // Reached only by a value outside the enumerators; it gives a plain sine.
    return {0.01, {{1, 1.0, 0.0}}, 0};
}

// A fixed generator, so the noise of a tick is the same on every run.
class Noise {
  public:
    double Next() {
        // The unsigned product wraps modulo 2^32 by design. The next line drops the low 8 bits,
        // the least random ones in such a generator, and maps the rest to -1 up to just below 1.
        state_ = state_ * 1664525u + 1013904223u;
        const double white = double(state_ >> 8) / double(1u << 24) * 2.0 - 1.0;
        low_ += 0.35 * (white - low_);  // one-pole low-pass: a soft "tk" rather than a hiss
        return low_;
    }

  private:
    uint32_t state_ = 12345u;
    double low_ = 0.0;
};

void AddNote(const Note& note, std::vector<double>& mix) {
    const Shape shape = ShapeOf(note.timbre);
    const size_t first = size_t(std::lround(note.start * kSampleRate));
    const size_t count = size_t(std::lround(note.length * kSampleRate));
    const double endMidi = note.midiEnd > 0.0 ? note.midiEnd : note.midi;
    Noise noise;
    std::vector<double> phase(shape.partials.size(), 0.0);
    // Start and length are rounded separately, so their sum can pass the buffer's end: 10.5 + 10.5
    // samples round to 22, while the buffer holds 21.
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double progress = note.length > 0 ? t / note.length : 0.0;
        // Glides ease out, as a voice would.
        const double glide = 1.0 - (1.0 - progress) * (1.0 - progress);
        // Halfway through a glide from 57 to 50, glide is 0.75 and the pitch is already 51.75.
        double midi = note.midi + (endMidi - note.midi) * glide;
        midi += note.vibrato * std::sin(kTau * 5.5 * t);
        const double f = Frequency(midi);
        double envelope = shape.attack > 0 ? std::min(1.0, t / shape.attack) : 1.0;
        // Full level until 12 ms before the end, then a straight line to 0; 6 ms before the end it
        // is 0.5.
        envelope *= std::clamp((note.length - t) / kRelease, 0.0, 1.0);
        double sample = 0.0;
        for (size_t p = 0; p < shape.partials.size(); ++p) {
            const Partial& partial = shape.partials[p];
            // Phase is accumulated step by step because f changes during glides and vibrato;
            // computing it as f times t would bend the pitch wrongly.
            phase[p] += kTau * f * partial.ratio / kSampleRate;
            const double fade = partial.decay > 0 ? std::exp(-t / partial.decay) : 1.0;
            sample += partial.amplitude * fade * std::sin(phase[p]);
        }
        if (shape.noise > 0) sample += shape.noise * noise.Next() * std::exp(-t / 0.008);
        mix[first + i] += note.amplitude * envelope * sample;
    }
}

}  // namespace

engine::AudioClip Render(const SoundRecipe& recipe) {
    double end = 0.0;
    for (const Note& n : recipe.notes) end = std::max(end, n.start + n.length);
    std::vector<double> mix(size_t(std::ceil(end * kSampleRate)), 0.0);
    for (const Note& n : recipe.notes) AddNote(n, mix);

    double loudest = 0.0;
    for (double s : mix) loudest = std::max(loudest, std::abs(s));
    // A silent or empty mix gets gain 0 instead of a division by zero. A loudest sample of 1.6
    // with peak 0.8 gives 0.5.
    const double gain = loudest > 0 ? recipe.peak / loudest : 0.0;

    engine::AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = kSampleRate;
    clip.channels = 1;
    clip.samples.reserve(mix.size());
    // The peak must not exceed 1, or the rounded value would not fit in int16_t.
    for (double s : mix) clip.samples.push_back(int16_t(std::lround(s * gain * 32767.0)));
    return clip;
}

}  // namespace soundgen
