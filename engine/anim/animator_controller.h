#pragma once
// The state graph characters play, authored as a data asset and shared by every animator that
// names it:
//   {"type": "AnimatorController", "name": "RunnerController", "fields": {"graph": {
//     "parameters": [{"name": "walk0", "type": "Trigger"}, {"name": "Offset", "type": "Float"}],
//     "layers": [{"name": "Body", "defaultState": "Idle",
//                 "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk0", "clip": "Walk"}],
//                 "anyStateTransitions": [{"to": "Walk0", "conditions": [{"parameter":
//                 "walk0"}]}]}]
//   }}}

#include "engine/anim/animator_graph.h"
#include "engine/core/asset.h"

namespace engine {

class AnimatorController : public Asset {
  public:
    AnimatorGraph graph;
};

}  // namespace engine
