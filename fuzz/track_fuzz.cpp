// A track file through immune-track: the reader, every command that only reads, and edits. The
// input is cut at a NUL byte: the track or level file, then an optional road profile. The tool
// must answer every input with success (0) or a refusal (2); 1 is kept for output that could not
// be written, which cannot happen here.

#include "fuzz/fuzz_support.h"
#include "tools/track/track_tool.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

int Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = game::RunTrackTool(args, out, err);
    if (code != 0 && code != 2) {
        std::string line;
        for (const auto& a : args) line += a + " ";
        fuzz::Fail("immune-track " + line + "exited with " + std::to_string(code) + ": " +
                   err.str());
    }
    return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchDir scratch;
    scratch.Clear();
    const auto parts = fuzz::SplitAtNul(data, size, 2);
    const std::string track = (scratch.Path() / "level.json").string();
    const std::string profile = (scratch.Path() / "profile.json").string();
    const std::string dir = scratch.Path().string();
    scratch.Write("level.json", parts[0]);
    if (Run({track, "info"}) != 0) return 0;  // refused: every other command refuses it too
    Run({track, "info", "--json"});
    Run({track, "svg", dir + "/top.svg", "--selected", "0"});
    if (parts.size() > 1) {
        scratch.Write("profile.json", parts[1]);
        Run({track, "obj", dir + "/road.obj", "--profile", profile, "--resolution", "8"});
    } else {
        Run({track, "obj", dir + "/road.obj", "--resolution", "8"});
    }
    const std::vector<std::vector<std::string>> edits = {
        {"add", "1.5,0,7"},      {"split", "0"},  {"move", "1", "0.25,0,0.5"},
        {"move", "0", "2,0,-1"}, {"toggle", "0"}, {"delete", "1"},
        {"auto", "on"},
    };
    for (const auto& edit : edits) {
        scratch.Write("level.json", parts[0]);
        std::vector<std::string> args = {track};
        args.insert(args.end(), edit.begin(), edit.end());
        if (Run(args) == 0 && Run({track, "info"}) != 0)
            fuzz::Fail("'" + edit[0] + "' wrote a track that does not read back");
    }
    return 0;
}
