/*
 * Checks integer preferences kept in memory and in a JSON file, and how batches gather changes
 * into single file writes. The file tests put their own write function into the store, so every
 * successful attempt can be inspected as JSON or made to fail, while real writes land in a
 * temporary directory. Batches are scopes that may nest, and the write is expected when the
 * outermost one closes. Reopening a store on the same directory shows what reached the disk rather
 * than what memory holds.
 */
#include "engine/prefs/prefs.h"
#include "engine/core/log.h"
#include "engine/prefs/atomic_write.h"
#include "engine/prefs/file_prefs.h"
#include "engine/prefs/memory_prefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

using nlohmann::json;

TEST(MemoryPrefsTest, AbsentKeyGivesDefaultUntilSet) {
    MemoryPrefs prefs;
    EXPECT_FALSE(prefs.HasKey("audioON"));
    EXPECT_EQ(prefs.GetInt("audioON", 1), 1);
    prefs.SetInt("audioON", 0);
    EXPECT_TRUE(prefs.HasKey("audioON"));
    EXPECT_EQ(prefs.GetInt("audioON", 1), 0);
    EXPECT_FALSE(prefs.HasKey("vibrationON"));
}

// A file store that notes every write; `failing` makes the writes fail as a full disk would.
struct RecordedStore {
    test::TempDir dir;
    std::vector<json> writes;
    bool failing = false;
    // The initializer uses dir, so dir must stay declared above prefs. The lambda holds this, so a
    // copied store would still record into the first one. A simulated failure returns its text
    // before anything is recorded or written.
    FilePrefs prefs{dir.Path(), [this](const std::filesystem::path& path, std::string_view text) {
                        if (failing) return std::string("no space left on device");
                        writes.push_back(json::parse(text));
                        return AtomicWrite(path, text);
                    }};
};

TEST(PrefsBatchTest, ChangesReachTheFileInOneWriteWhenTheOutermostBatchEnds) {
    RecordedStore store;
    FilePrefs& prefs = store.prefs;
    {
        PrefsBatch win(prefs);
        prefs.SetInt("LevelIndex", 5);
        {
            PrefsBatch inner(prefs);
            prefs.SetInt("LevelIndexPlayed", 6);
        }
        prefs.SetInt("TutorialAvailable", 0);
        // Closing the inner batch must not write, yet reads already see its value from memory.
        EXPECT_TRUE(store.writes.empty());
        EXPECT_EQ(prefs.GetInt("LevelIndexPlayed", 0), 6);
    }
    const json progress = {{"LevelIndex", 5}, {"LevelIndexPlayed", 6}, {"TutorialAvailable", 0}};
    EXPECT_EQ(store.writes, std::vector<json>{progress});

    {
        PrefsBatch unchanged(prefs);
        // The value is already 5, so this batch has nothing to save and the count stays at one.
        prefs.SetInt("LevelIndex", 5);
    }
    EXPECT_EQ(store.writes.size(), 1u);

    // Switches outside a batch are saved one change at a time, next to the progress.
    prefs.SetInt("audioON", 0);
    // Repeating a value writes nothing: the batch, audioON and vibrationON make three writes, not
    // four.
    prefs.SetInt("audioON", 0);
    prefs.SetInt("vibrationON", 1);
    json withSwitches = progress;
    withSwitches["audioON"] = 0;
    ASSERT_EQ(store.writes.size(), 3u);
    EXPECT_EQ(store.writes[1], withSwitches);
    withSwitches["vibrationON"] = 1;
    EXPECT_EQ(store.writes[2], withSwitches);
    EXPECT_EQ(json::parse(test::ReadFile(prefs.Path())), withSwitches);
}

TEST(PrefsBatchTest, FailedWriteOfABatchIsReportedOnceAndTheNextBatchSavesEverything) {
    RecordedStore store;
    FilePrefs& prefs = store.prefs;
    prefs.SetInt("LevelIndex", 1);
    LogCapture log;
    store.failing = true;
    // Both batches fail, with LevelIndex 2 and then 3, but only the first failure is logged.
    for (int win = 2; win <= 3; ++win) {
        PrefsBatch batch(prefs);
        prefs.SetInt("LevelIndex", win);
        prefs.SetInt("LevelIndexPlayed", win + 1);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no space left on device"));
    EXPECT_EQ(prefs.GetInt("LevelIndex", 0), 3);
    // A second store reads the file, which still holds the 1 written before the failures began.
    EXPECT_EQ(FilePrefs(store.dir.Path()).GetInt("LevelIndex", 0), 1);

    store.failing = false;
    {
        // Nothing changes in this one, but the values in memory are still unsaved.
        PrefsBatch batch(prefs);
        prefs.SetInt("LevelIndex", 3);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saved"));
    FilePrefs reopened(store.dir.Path());
    EXPECT_EQ(reopened.GetInt("LevelIndex", 0), 3);
    EXPECT_EQ(reopened.GetInt("LevelIndexPlayed", 0), 4);
}

}  // namespace
}  // namespace engine
