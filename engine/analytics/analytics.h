#pragma once
// Stands in for the publisher's analytics SDK: progression events of level runs.

#include <string>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete" or "fail", as written to the event log.
const char* ProgressionStatusName(ProgressionStatus status);

class Analytics {
  public:
    virtual ~Analytics() = default;

    virtual void TrackProgression(ProgressionStatus status, const std::string& name, int score) = 0;
};

}  // namespace engine
