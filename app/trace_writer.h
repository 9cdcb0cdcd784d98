#pragma once
// Writes one JSON line per signal raise while it lives: {"frame":N,"signal":"name"[,"value":V]},
// and, when asked, an object's local position: {"frame":N,"object":"path","localPosition":[x,y,z]}.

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
    // Nothing while no object has that path (between levels).
    void WriteLocalPosition(const std::string& path);

  private:
    // One whole line, flushed so the trace can be followed while the game runs; a line that cannot
    // be written (a full disk) is said once on stderr.
    void Put(const std::string& line);

    std::string path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    const engine::World& world_;
};

}  // namespace app
