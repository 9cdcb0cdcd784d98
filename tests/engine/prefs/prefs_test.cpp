#include "engine/prefs/prefs.h"
#include "engine/prefs/file_prefs.h"
#include "engine/prefs/memory_prefs.h"

#include <gtest/gtest.h>

#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

TEST(MemoryPrefsTest, AbsentKeyGivesDefaultUntilSet) {
    MemoryPrefs prefs;
    EXPECT_FALSE(prefs.HasKey("audioON"));
    EXPECT_EQ(prefs.GetInt("audioON", 1), 1);
    prefs.SetInt("audioON", 0);
    EXPECT_TRUE(prefs.HasKey("audioON"));
    EXPECT_EQ(prefs.GetInt("audioON", 1), 0);
    EXPECT_FALSE(prefs.HasKey("vibrationON"));
}

TEST(PrefsTest, InstanceIsAMemoryStoreUntilOneIsInstalled) {
    Prefs::SetInstance(nullptr);
    Prefs::Instance().SetInt("LevelIndex", 4);
    EXPECT_EQ(Prefs::Instance().GetInt("LevelIndex", 0), 4);

    test::TempDir dir;
    Prefs::SetInstance(std::make_unique<FilePrefs>(dir.Path()));
    EXPECT_FALSE(Prefs::Instance().HasKey("LevelIndex"));
    Prefs::Instance().SetInt("LevelIndex", 5);
    EXPECT_EQ(FilePrefs(dir.Path()).GetInt("LevelIndex", 0), 5);

    Prefs::SetInstance(nullptr);
    EXPECT_FALSE(Prefs::Instance().HasKey("LevelIndex"));
}

}  // namespace
}  // namespace engine
