// settings.json: its text as the settings store reads and writes it, then the file as the game
// opens it from the save folder, with a change saved over it.

#include "engine/core/log.h"
#include "engine/prefs/file_prefs.h"
#include "engine/prefs/settings_text.h"
#include "fuzz/fuzz_support.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Whatever is read, ints and values kept as found alike, is written back unchanged.
    engine::SettingsText read = engine::ParseSettings(text);
    if (read.unusable.empty()) {
        std::string written = engine::SerialiseSettings(read.values, read.kept);
        engine::SettingsText again = engine::ParseSettings(written);
        if (!again.unusable.empty() || again.values != read.values || again.kept != read.kept)
            fuzz::Fail("settings do not read back as written:\n" + written);
    }

    static const fuzz::ScratchDir scratch;
    scratch.Clear();
    scratch.Write("settings.json", text);
    engine::FilePrefs prefs(scratch.Path());
    (void)prefs.GetInt("LevelIndex", 0);
    prefs.SetInt("LevelIndexPlayed", 7);
    engine::FilePrefs reopened(scratch.Path());
    if (reopened.GetInt("LevelIndexPlayed", 0) != 7)
        fuzz::Fail("a saved setting did not read back");
    return 0;
}
