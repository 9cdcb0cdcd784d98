// immune-run: the game.

#include "app/game_session.h"
#include "app/options.h"
#include "app/quit_request.h"
#include "engine/prefs/file_size_signal.h"

#include <cstdlib>
#include <iostream>
#include <variant>

// Turns the command line into an exit code: signal handling is set up first, then the arguments
// are parsed; a usage error returns 2, help returns 0, and otherwise the result of the run is
// returned.
int main(int argc, char** argv) {
    engine::IgnoreFileSizeSignal();
    app::ListenForQuitRequests();
    // getenv returns null for an unset variable, which becomes an empty string here, so
    // ParseOptions sees unset and empty alike.
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::ParseOptions(args, IMMUNE_ASSETS_DIR, env("XDG_DATA_HOME"), env("HOME"));
    if (auto* error = std::get_if<app::UsageError>(&parsed)) {
        std::cerr << "immune-run: " << error->message
                  << "\n(run immune-run --help for the options)\n";
        return 2;
    }
    const auto& options = std::get<app::Options>(parsed);
    if (options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    return app::RunGame(options);
}
