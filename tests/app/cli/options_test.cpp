// The option table drives parsing and --help; the README's table must list the same options.

#include "app/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Only args varies between cases; the other arguments of ParseOptions are constants here.
std::variant<app::Options, app::UsageError> Parse(const std::vector<std::string>& args) {
    return app::ParseOptions(args, "assets", "", "/home/u");
}

// The first cell of every row of the README's option table, with markdown's escaped pipes undone.
std::vector<std::string> ReadmeOptionCells() {
    // A README that cannot be opened gives an empty list, which the caller asserts against.
    std::ifstream in(std::string(IMMUNE_SOURCE_DIR) + "/README.md");
    std::vector<std::string> cells;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("| `--")) continue;
        std::string cell;
        // Starts at the backtick, past the leading "| ". An escaped pipe adds "|" and reading goes
        // on, while a bare one ends the cell: "| `--x a\|b` | text" yields "`--x a|b` ".
        for (size_t i = 2; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|')
                cell += line[++i];
            else if (line[i] == '|')
                break;
            else
                cell += line[i];
        }
        cells.push_back(cell);
    }
    return cells;
}

// A value name starting with "[=" is joined to the option, others follow a space: "--x" with
// "[=N]" gives "--x[=N]", with "N" it gives "--x N".
std::string Usage(const app::OptionRow& row) {
    if (row.valueName.empty()) return row.name;
    return row.name + (row.valueName.starts_with("[=") ? "" : " ") + row.valueName;
}

}  // namespace

TEST(Options, ReadmeTableListsExactlyTheOptionsOfTheTable) {
    const std::vector<std::string> cells = ReadmeOptionCells();
    ASSERT_FALSE(cells.empty());
    std::set<std::string> documented;
    // The character class stops at a space, "=" or "[", so only the name is captured, and a cell
    // may hold several options.
    const std::regex option("`(--[a-z-]+)");
    for (const std::string& cell : cells)
        for (std::sregex_iterator it(cell.begin(), cell.end(), option), end; it != end; ++it)
            documented.insert((*it)[1]);
    std::set<std::string> known;
    for (const app::OptionRow& row : app::OptionTable()) {
        known.insert(row.name);
        const std::string usage = Usage(row);
        bool shown = false;
        for (const std::string& cell : cells)
            for (size_t at = cell.find("`" + usage); at != std::string::npos;
                 at = cell.find("`" + usage, at + 1)) {
                // The usage must end where the README's ends: for "--json" found at 0 the
                // character at index 7 counts, and a "-" there would belong to a longer name. A
                // cell that ends here counts as closed.
                const char next =
                    at + 1 + usage.size() < cell.size() ? cell[at + 1 + usage.size()] : '`';
                shown = shown || next == '`' || next == ' ';
            }
        EXPECT_TRUE(shown) << "README.md does not show " << usage;
    }
    for (const std::string& name : documented)
        EXPECT_TRUE(known.count(name)) << "README.md lists " << name << ", which is no option";
}

TEST(Options, HelpShowsEveryOptionWithItsValue) {
    const std::string help = app::UsageText();
    // Matching the line break, the indent and the trailing space keeps an option from being found
    // inside a longer one or in running text.
    for (const app::OptionRow& row : app::OptionTable())
        EXPECT_NE(help.find("\n  " + Usage(row) + " "), std::string::npos) << Usage(row);
}

TEST(Options, ValuesParseAsTheTableSays) {
    auto parsed = Parse({"--seed", "7", "--frames", "0", "--autoplay=0.25", "--width", "800",
                         "--skip-levels", "off", "--levels", "3", "--json", "-h"});
    ASSERT_TRUE(std::holds_alternative<app::Options>(parsed));
    const auto& o = std::get<app::Options>(parsed);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.frames, 0);
    EXPECT_FLOAT_EQ(*o.autoplay, 0.25f);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.skipLevels, false);
    EXPECT_EQ(o.levels, 3);
    EXPECT_TRUE(o.json && o.help);

    // No value still means a skill: the bare option gives the default, not an unset field.
    auto bare = Parse({"--autoplay"});
    ASSERT_TRUE(std::holds_alternative<app::Options>(bare));
    EXPECT_FLOAT_EQ(*std::get<app::Options>(bare).autoplay, app::kDefaultAutoplaySkill);
}

TEST(Options, RefusalsNameTheOptionAndTheValue) {
    // The whole numbers sit one step outside their limits, such as 8193 against 8192. "--seed=3"
    // is refused as one unknown name, since --seed takes its value as the next argument, unlike
    // --autoplay.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--width", "8193"}, "--width needs a whole number from 16 to 8192, not '8193'"},
        {{"--levels", "0"}, "--levels needs a whole number of 1 or more, not '0'"},
        {{"--frames", "-1"}, "--frames needs a whole number of 0 or more, not '-1'"},
        {{"--autoplay=2"}, "--autoplay takes a skill from 0 to 1, not '2'"},
        {{"--seed=3"}, "unknown option '--seed=3'"},
        {{"--log"}, "--log needs a value"},
        {{"--trace", "--headless"}, "--trace needs a value"},
        {{"--bogus"}, "unknown option '--bogus'"},
    };
    for (const auto& [args, message] : cases) {
        auto parsed = Parse(args);
        ASSERT_TRUE(std::holds_alternative<app::UsageError>(parsed)) << args[0];
        EXPECT_EQ(std::get<app::UsageError>(parsed).message, message);
    }
}
