#pragma once
// Finding bindings that raise themselves again. Raising a signal runs its handlers before the
// raise returns, so a signal bound to a handler that raises, directly or through other bindings,
// the same signal never returns: the stack overflows. The data check follows every chain
//   signal -> bound handler -> signals that handler may raise -> their handlers -> ...
// over all templates and scenes together (they share the named signals) and reports each cycle
// with its chain.

#include "engine/data/diagnostics.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

class Asset;
class AssetDatabase;
class Component;
struct HandlerInfo;

// A binding as the builder made it.
struct BoundHandler {
    const Asset* signal;
    const Component* target;
    const HandlerInfo* handler;
    std::string file;
    std::string pointer;
};
using BindingLog = std::vector<BoundHandler>;

// The signals a handler bound on target may raise before it returns: those in the fields its
// registration declares (HandlerInfo::raises), or in any field of the component when it declares
// none.
std::vector<const Asset*> SignalsRaisedBy(const Component& target, const HandlerInfo& handler);

class BindingGraph {
  public:
    // The bindings of one build, while its objects are alive. Named signals are shared by every
    // build; per-object copies belong to the build that made them.
    void Add(const BindingLog& log, const AssetDatabase& db);
    // One error per cycle, at the first binding of its chain.
    void ReportCycles(Diagnostics& diag) const;

  private:
    struct Edge {
        int to;
        std::string handler;     // "LevelManagerDebugger.ReloadLevelRaise on 'LevelManager'"
        std::string undeclared;  // "PauseMangerBehaviour.Save" when it declares nothing
        std::string file;
        std::string pointer;
    };
    int Node(const Asset& signal, int build);

    std::map<std::pair<int, const Asset*>, int> nodes_;
    std::vector<std::string> names_;
    std::vector<std::vector<Edge>> edges_;
    std::set<std::tuple<int, int, std::string>> edgeKeys_;  // from, to, handler
    int builds_ = 0;
};

}  // namespace engine
