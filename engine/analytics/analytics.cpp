/*
 * Maps a progression status to a string literal, which callers never free.
 */
#include "engine/analytics/analytics.h"

namespace engine {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

}  // namespace engine
