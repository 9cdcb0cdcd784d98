/*
 * Turns signal raises and requested positions into JSON lines in one file held open for the
 * writer's lifetime. The constructor hooks the signal trace, so signal lines arrive by callback,
 * while positions are written on call. Both take their frame number from the same world, which
 * must outlive the writer.
 */
#include "app/trace_writer.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/vars/signal_trace.h"

#include <nlohmann/json.hpp>

namespace app {

TraceWriter::TraceWriter(const std::string& path, const engine::World& world)
    : file_(std::fopen(path.c_str(), "w")), world_(world) {
    if (!file_) return;
    engine::SignalTrace::SetHook([this, &world](const engine::SignalRaise& raise) {
        nlohmann::json line = {{"frame", world.time.frameCount}, {"signal", raise.signal}};
        if (raise.intPayload) line["value"] = *raise.intPayload;
        std::fprintf(file_, "%s\n", line.dump().c_str());
        // Whole lines as they happen: a trace can be followed while the game runs.
        std::fflush(file_);
    });
}

void TraceWriter::WriteLocalPosition(const std::string& path) {
    const engine::Object* object = world_.Find(path);
    if (!file_ || !object) return;
    const engine::vec3 p = object->transform.LocalPosition();
    const nlohmann::json line = {
        {"frame", world_.time.frameCount}, {"object", path}, {"localPosition", {p.x, p.y, p.z}}};
    std::fprintf(file_, "%s\n", line.dump().c_str());
}

TraceWriter::~TraceWriter() {
    // The hook captures this writer, so it is removed before the file closes.
    engine::SignalTrace::SetHook(nullptr);
    if (file_) std::fclose(file_);
}

}  // namespace app
