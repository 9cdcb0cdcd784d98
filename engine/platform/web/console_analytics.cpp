/*
 * Builds each event as ordered JSON, so status, name and score keep that order, and passes the
 * text to console.info through a small JavaScript function.
 */
#include "engine/platform/web/console_analytics.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

namespace {

// clang-format off
EM_JS(void, immune_console_event, (const char* line), {
    console.info('analytics', UTF8ToString(line));
});
// clang-format on

}  // namespace

namespace engine {

void ConsoleAnalytics::TrackProgression(ProgressionStatus status, const std::string& name,
                                        int score) {
    const nlohmann::ordered_json event = {
        {"status", ProgressionStatusName(status)}, {"name", name}, {"score", score}};
    // Invalid UTF-8 in the name becomes the replacement character; with the default handler dump
    // would throw.
    immune_console_event(
        event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

}  // namespace engine
