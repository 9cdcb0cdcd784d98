// The quick outline scan answers only for texts the library reads, with the outline the library's
// parse gives, and leaves every text the library refuses to it.

#include "engine/data/json_outline_scan.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Small enough for one-line texts to reach: [1, 2, 3] just fits and a fourth item is refused,
// while the object around [[[[1]]]] makes a fifth level.
JsonLimits SmallLimits() {
    JsonLimits limits;
    limits.maxDepth = 4;
    limits.maxArrayItems = 3;
    return limits;
}

// The library's outline of text, parsed whole.
std::optional<JsonOutline> LibraryOutline(const std::string& text, const JsonLimits& limits) {
    // The messages are dropped, because callers only need to know whether the text was read.
    Diagnostics diag;
    auto doc = ParseJsonDocument(text, "t.json", diag, limits);
    if (!doc) return std::nullopt;
    return JsonOutline::Of(*doc);
}

void ExpectSameOutline(const JsonOutline& scanned, const JsonOutline& library) {
    EXPECT_EQ(scanned.isObject, library.isObject);
    // Equal sizes, together with every library key being found in the scan, mean that the two key
    // sets are the same.
    ASSERT_EQ(scanned.members.size(), library.members.size());
    for (const auto& [key, member] : library.members) {
        SCOPED_TRACE(key);
        // Stops here on a missing key, as at() below would throw. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(scanned.Has(key));
        EXPECT_EQ(scanned.members.at(key).kind, member.kind);
        EXPECT_EQ(scanned.members.at(key).text, member.text);
    }
}

}  // namespace

TEST(JsonOutlineScan, AnswersWellFormedTextsWithTheLibrarysOutline) {
    // The nested "c" value sits exactly on both limits: four levels deep and three items wide. The
    // last three texts are not objects, so isObject is compared both ways.
    const char* texts[] = {
        R"({"template": "T", "root": {"position": [0, -1.5, 2e3]}})",
        R"(  {"a": null, "b": true, "c": false, "d": -7, "e": 7, "f": 0.5, "g": -0, "h": 1E-05} )",
        "{\"name\": \"tab\\t quote\\\" slash\\/ back\\\\ \\b\\f\\n\\r\"}",
        "{\"text\": \"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\x81 \xed\x9f\xbf \x7f\"}",
        R"({"a": [], "b": {}, "c": [[], [{}], [1, 2, 3]], "": ""})",
        R"({"n": 123456789012345678, "m": -123456789012345678.25e+99})",
        "[1, 2, 3]",
        "\"just a string\"",
        "\t\r\n 42 \n",
    };
    for (const std::string text : texts) {
        SCOPED_TRACE(text);
        auto scanned = ScanJsonOutline(text, SmallLimits());
        auto library = LibraryOutline(text, SmallLimits());
        // Checked ahead of the scan, so that a bad text in the table is not mistaken for a scanner
        // failure.
        ASSERT_TRUE(library);
        ASSERT_TRUE(scanned);
        ExpectSameOutline(*scanned, *library);
    }
}

TEST(JsonOutlineScan, NeverAnswersATextTheLibraryRefuses) {
    const char* texts[] = {
        "",
        "   ",
        R"({"a": 1,})",
        R"([1, 2,])",
        R"({"a" 1})",
        R"({'a': 1})",
        R"({"a": 01})",
        R"({"a": 1.})",
        R"({"a": .5})",
        R"({"a": +1})",
        R"({"a": -})",
        R"({"a": 1e})",
        R"({"a": 1e999})",
        R"({"a": NaN})",
        R"({"a": tru})",
        R"({"a": nul})",
        R"({"a": 1} // comment)",
        R"({"a": 1} {"b": 2})",
        R"({"a": "\x41"})",
        R"({"a": "unterminated})",
        "{\"a\": \"line\nbreak\"}",
        "{\"a\": \"\xc3\"}",              // cut short
        "{\"a\": \"\xc0\x80\"}",          // overlong
        "{\"a\": \"\xe0\x80\x80\"}",      // overlong
        "{\"a\": \"\xed\xa0\x80\"}",      // a surrogate
        "{\"a\": \"\xf4\x90\x80\x80\"}",  // past the last code point
        "{\"a\": \"\xff\"}",
        "{\"a\": 1}\xc3\xa9",
        R"({"a": [[[[1]]]]})",  // deeper than four
        R"({"a": [1, 2, 3, 4]})",
        R"({"a": 1)",
        R"({"a": [1, 2)",
    };
    for (const std::string text : texts) {
        SCOPED_TRACE(text);
        // Confirms that the text really is refused under these limits; without it, the next check
        // could pass on a text that is merely left to the library.
        EXPECT_FALSE(LibraryOutline(text, SmallLimits()));
        EXPECT_FALSE(ScanJsonOutline(text, SmallLimits()));
    }
}

// Texts the library reads but the scan is not sure of go to the library, which skims them (the
// library stops reading at a NUL byte).
TEST(JsonOutlineScan, LeavesEscapesBigNumbersAByteOrderMarkAndNulToTheLibrary) {
    // The explicit length of 10 keeps the NUL and the brace after it: 8 characters of JSON plus
    // those two. A plain literal would end at the NUL.
    const std::string texts[] = {
        R"({"name": "\u00e9"})",  R"({"n": 1234567890123456789})",  R"({"n": 1e100})",
        "\xef\xbb\xbf{\"a\": 1}", std::string("{\"a\": 1}\0{", 10),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // No answer here means "not sure", not "malformed"; the skim below still has to succeed by
        // way of the full parse.
        EXPECT_FALSE(ScanJsonOutline(text, SmallLimits()));
        Diagnostics diag;
        auto skimmed = SkimJsonDocument(text, "t.json", diag, SmallLimits());
        auto library = LibraryOutline(text, SmallLimits());
        ASSERT_TRUE(skimmed) << diag.Format();
        ASSERT_TRUE(library);
        ExpectSameOutline(*skimmed, *library);
    }
}

// Start-up skims every data file: the shipped ones all take the quick path.
TEST(JsonOutlineScan, AnswersForEveryShippedDataFile) {
    int files = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(IMMUNE_SOURCE_DIR) / "assets")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        const std::string text = testing_support::ReadFile(entry.path().string());
        // Default limits this time, as the small ones are only meant for the short texts above.
        auto scanned = ScanJsonOutline(text, JsonLimits{});
        auto library = LibraryOutline(text, JsonLimits{});
        ASSERT_TRUE(library);
        ASSERT_TRUE(scanned);
        ExpectSameOutline(*scanned, *library);
        ++files;
    }
    // Without this the test would pass having compared nothing if the folder held no JSON files.
    EXPECT_GT(files, 20);
}
