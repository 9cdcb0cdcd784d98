/*
 * Signal raises reach the trace through a hook that the constructor sets and the destructor
 * clears, while positions are written when a caller asks. Both build a JSON object stamped with
 * the world's frame count. Both end in Put, the one place that writes to the file.
 */
#include "app/trace_writer.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/vars/signal_trace.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace app {

TraceWriter::TraceWriter(const std::string& path, const engine::World& world)
    : path_(path), file_(std::fopen(path.c_str(), "w")), world_(world) {
    if (!file_) return;
    // Set only once the file is open, so no raise hands Put a null file_. The lambda refers to the
    // world, which must outlive this writer.
    engine::SignalTrace::SetHook([this, &world](const engine::SignalRaise& raise) {
        nlohmann::json line = {{"frame", world.time.frameCount}, {"signal", raise.signal}};
        if (raise.intPayload) line["value"] = *raise.intPayload;
        Put(line.dump());
    });
}

void TraceWriter::Put(const std::string& line) {
    const bool written = std::fprintf(file_, "%s\n", line.c_str()) >= 0 && std::fflush(file_) == 0;
    if (written || failed_) return;
    failed_ = true;
    std::cerr << "immune-run: cannot write the trace file " << path_ << ": " << std::strerror(errno)
              << "\n";
}

void TraceWriter::WriteLocalPosition(const std::string& path) {
    const engine::Object* object = world_.Find(path);
    if (!file_ || !object) return;
    const engine::vec3 p = object->transform.LocalPosition();
    const nlohmann::json line = {
        {"frame", world_.time.frameCount}, {"object", path}, {"localPosition", {p.x, p.y, p.z}}};
    Put(line.dump());
}

TraceWriter::~TraceWriter() {
    // Unhooked before the file closes, so a later raise cannot reach a closed file or a destroyed
    // writer.
    engine::SignalTrace::SetHook(nullptr);
    if (file_) std::fclose(file_);
}

}  // namespace app
