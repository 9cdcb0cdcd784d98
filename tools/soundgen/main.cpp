// immune-soundgen: synthesises the game's sounds into WAV files. The committed files in
// assets/sounds/ are its output; running it again gives the same bytes.

#include "engine/audio/wav_file.h"
#include "engine/prefs/atomic_write.h"
#include "tools/soundgen/sound_catalog.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

// The sound names are written out by hand here and again in GameSounds(), so a sound added or
// renamed there has to be changed here too.
constexpr const char* kUsage = R"(Usage: immune-soundgen OUTDIR

Writes the game's sounds as 16-bit mono WAV files into OUTDIR (made if missing), replacing files
of the same names: pickup_1..3, virus_1..2, upgrade_1..2, downgrade_1..2, win, lose, click_1..2.
)";

}  // namespace

// Exits with 0 after success or --help, 1 when the folder or a file cannot be written, and 2 for
// wrong arguments.
int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << kUsage;
        return 0;
    }
    // A leading dash is refused so that a mistyped option does not become the name of a new
    // folder.
    if (argc != 2 || std::string(argv[1]).starts_with("-")) {
        std::cerr << "immune-soundgen: give the folder to write into\n" << kUsage;
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    // The return value is also false for a folder that already exists, so the error code and
    // is_directory decide instead.
    std::filesystem::create_directories(out, ec);
    if (ec || !std::filesystem::is_directory(out)) {
        std::cerr << "immune-soundgen: cannot make the folder " << out.string() << "\n";
        return 1;
    }
    for (const soundgen::SoundRecipe& recipe : soundgen::GameSounds()) {
        const auto path = out / (recipe.name + ".wav");
        const engine::AudioClip clip = soundgen::Render(recipe);
        // A non-empty string is a failure. The first one ends the run, and files written before it
        // stay in place.
        if (std::string error = engine::AtomicWrite(path, engine::EncodeWav(clip));
            !error.empty()) {
            std::cerr << "immune-soundgen: cannot write " << path.string() << ": " << error << "\n";
            return 1;
        }
        std::cout << path.string() << " (" << clip.Seconds() << " s)\n";
    }
    return 0;
}
