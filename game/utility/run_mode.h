#pragma once
// What kind of run this is, as the executable knows it: a development build keeps debug-only
// objects, and the gizmo view stands in for the authoring tool's guides.

namespace game {

struct RunMode {
#ifdef NDEBUG
    static inline bool developmentBuild = false;
#else
    static inline bool developmentBuild = true;
#endif
    static inline bool authoringView = false;
};

}  // namespace game
