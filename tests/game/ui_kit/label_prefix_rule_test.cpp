// The level label writes one space between prefix and number itself, so the check names a
// prefix that ends with white space.

#include "engine/data/scene_loader.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;

// Each case checks a fresh template, so a problem found for one prefix cannot appear in the next.
TEST(LabelPrefixRule, NamesAPrefixEndingInWhiteSpace) {
    struct Case {
        const char* prefix;
        bool reported;
    };
    // Only the end of the prefix matters: the spaces inside "Level 1 of" pass, and so does an
    // empty prefix, which has no last character. A tab counts as white space too.
    for (const Case c : {Case{"Level", false}, Case{"", false}, Case{"Level 1 of", false},
                         Case{"Level ", true}, Case{"Level\t", true}, Case{" ", true}}) {
        SCOPED_TRACE(std::string("prefix \"") + c.prefix + "\"");
        testing_support::TestWorld t;
        t.AddTemplate({{"template", "Hud"},
                       {"root",
                        {{"children",
                          {{{"name", "Label"},
                            {"components",
                             {{{"type", "UpdateLabelBehaviour"},
                               {"fields", {{"prependLabel", c.prefix}}}}}}}}}}}});
        engine::Diagnostics diag;
        engine::CheckAllData(t.assets, diag);
        const bool reported =
            diag.Format().find(
                "test-template-Hud.json#/root/children/0: "
                "UpdateLabelBehaviour.prependLabel \"" +
                std::string(c.prefix) + "\" ends with white space") != std::string::npos;
        EXPECT_EQ(reported, c.reported) << diag.Format();
        // The finding must be an error and not a warning. The accepted prefixes also show that the
        // template itself raises no other error.
        EXPECT_EQ(diag.HasErrors(), c.reported) << diag.Format();
    }
}
