/*
 * Starts the game as a child process and turns what it prints and writes into values a test can
 * compare. PlayLevels builds the command line, RunGame runs it to its end, and the result carries
 * the process outcome, the parsed report and the raw trace. JsonLines splits such a trace into
 * objects, which Payloads and CountRaises then filter by signal.
 */
#include "tests/app/race/headless_game.h"

#include <algorithm>
#include <sstream>

namespace race_test {

testing_support::ProcessResult RunGame(const std::vector<std::string>& args) {
    return testing_support::RunProcess(testing_support::BinaryPath("immune-run"), args);
}

std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

LevelsRun PlayLevels(const std::string& saveDir, int levels, std::vector<std::string> extra) {
    const std::string tracePath = saveDir + "/trace.jsonl";
    std::vector<std::string> args = {"--headless", "--json",  "--levels",   std::to_string(levels),
                                     "--trace",    tracePath, "--save-dir", saveDir};
    args.insert(args.end(), extra.begin(), extra.end());
    LevelsRun run{RunGame(args), nullptr, ""};
    // Parsing with exceptions off gives a discarded value on bad input, so a run that printed no
    // valid report still hands back its exit code and stderr.
    run.report = nlohmann::json::parse(run.process.out, nullptr, false);
    if (run.report.is_discarded()) run.report = nullptr;
    run.trace = testing_support::ReadFile(tracePath);
    return run;
}

std::vector<int> Payloads(const std::vector<nlohmann::json>& trace, const std::string& signal) {
    std::vector<int> values;
    for (const auto& line : trace)
        if (line.at("signal") == signal) values.push_back(line.at("value").get<int>());
    return values;
}

int CountRaises(const std::vector<nlohmann::json>& trace, const std::string& signal) {
    return int(std::ranges::count_if(
        trace, [&](const auto& line) { return line.at("signal") == signal; }));
}

}  // namespace race_test
