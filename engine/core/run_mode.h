#pragma once
// What kind of run this is, as the shell knows it: a development build keeps debug-only objects,
// and the gizmo view stands in for the authoring tool's guides.

namespace engine {

struct RunMode {
#ifdef NDEBUG
    bool developmentBuild = false;
#else
    bool developmentBuild = true;
#endif
    bool authoringView = false;
};

}  // namespace engine
