/*
 * Holds the process-wide analytics service in one function-local static, which is null until
 * SetInstance fills it, and names progression statuses.
 */
#include "engine/analytics/analytics.h"

namespace engine {

namespace {

std::unique_ptr<Analytics>& Current() {
    static std::unique_ptr<Analytics> current;
    return current;
}

}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "?";
}

Analytics* Analytics::Instance() {
    return Current().get();
}

void Analytics::SetInstance(std::unique_ptr<Analytics> analytics) {
    // Destroys the previous service, so pointers obtained earlier from Instance() dangle
    // afterwards.
    Current() = std::move(analytics);
}

}  // namespace engine
