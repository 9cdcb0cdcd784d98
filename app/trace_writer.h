#pragma once
// Writes one JSON line per signal raise while it lives: {"frame":N,"signal":"name"[,"value":V]}.

#include <cstdio>
#include <string>

namespace engine {
class World;
}

namespace app {

class TraceWriter {
  public:
    TraceWriter(const std::string& path, const engine::World& world);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    bool IsOpen() const { return file_ != nullptr; }

  private:
    std::FILE* file_ = nullptr;
};

}  // namespace app
