/*
 * Runs the immune-track program through the shell and hands back its exit code and output.
 * RunImmuneTrack quotes the path and the arguments, sends both output streams to files in a
 * TempDir, and reads them back before that folder is removed on return.
 */
#include "tests/game/track/tool_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace game::testing {

namespace {

std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
    // quote added and the string reopened: it's becomes 'it'\''s'.
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::filesystem::path ToolPath() {
    if (const char* dir = std::getenv("IMMUNE_BIN_DIR"); dir && *dir) {
        return std::filesystem::path(dir) / "immune-track";
    }
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "immune-track";
}

}  // namespace

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "immune-track-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern, so path_ must be set afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temp folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempDir::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename());
    return names;
}

ToolRun RunImmuneTrack(const std::vector<std::string>& args) {
    TempDir capture;
    std::string command = Quote(ToolPath().string());
    for (const auto& arg : args) command += " " + Quote(arg);
    command += " >" + Quote(capture.File("out")) + " 2>" + Quote(capture.File("err"));
    int status = std::system(command.c_str());
    ToolRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(capture.File("out"));
    run.err = ReadFile(capture.File("err"));
    return run;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace game::testing
