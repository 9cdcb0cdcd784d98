// immune-run in the browser: the same data and scene as the desktop, on the page's canvas, touch,
// local storage, vibration and console. Options come from the page (its address's query).

#include "app/options.h"
#include "app/web/web_session.h"

#include <algorithm>
#include <iostream>
#include <variant>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The browser's own option: every animation frame steps the fixed 1/60 s, so that a test
    // counting frames replays the same however fast the machine draws.
    const auto fixed = std::find(args.begin(), args.end(), "--fixed-step");
    const bool fixedStep = fixed != args.end();
    if (fixedStep) args.erase(fixed);
    auto parsed = app::ParseOptions(args, "/assets", "", "/home/web_user");
    if (auto* error = std::get_if<app::UsageError>(&parsed)) {
        std::cerr << "immune-run: " << error->message << "\n";
        return 2;
    }
    return app::StartWebSession(std::get<app::Options>(parsed), fixedStep);
}
