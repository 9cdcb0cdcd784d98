// settings.json as the game opens it from the save folder, then a change saved over it.

#include "engine/core/log.h"
#include "engine/prefs/file_prefs.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchDir scratch;
    scratch.Clear();
    scratch.Write("settings.json", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::FilePrefs prefs(scratch.Path());
    (void)prefs.GetInt("LevelIndex", 0);
    prefs.SetInt("LevelIndexPlayed", 7);
    engine::FilePrefs reopened(scratch.Path());
    if (reopened.GetInt("LevelIndexPlayed", 0) != 7)
        fuzz::Fail("a saved setting did not read back");
    return 0;
}
