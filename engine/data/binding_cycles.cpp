/*
 * Turns binding logs into a graph of signals and reports one chain for each group of signals that
 * can raise each other. Add numbers the signals of a build through Node and draws an edge to each
 * signal that SignalsRaisedBy finds for a bound handler. ReportCycles comes after the builds have
 * been added: it splits the graph into strongly connected parts and searches each one for a short
 * way back to its first signal. Edges hold copies of names and places, so reporting needs no live
 * objects, while Add follows the pointers in the log.
 */
#include "engine/data/binding_cycles.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/data/asset_database.h"
#include "engine/data/type_registry.h"
#include "engine/vars/signal.h"

#include <algorithm>
#include <deque>

namespace engine {

namespace {

bool IsSignal(const Asset* a) {
    return dynamic_cast<const Signal*>(a) || dynamic_cast<const IntSignal*>(a) ||
           dynamic_cast<const Vec2Signal*>(a) || dynamic_cast<const AssetSignal*>(a);
}

// Strongly connected parts of the graph (Tarjan's, without recursion: chains can be long).
std::vector<std::vector<int>> StronglyConnected(const std::vector<std::vector<int>>& next) {
    const int n = int(next.size());
    // index is the order of visiting, -1 while unvisited; low sinks towards the earliest open
    // signal that can be reached. stack holds nodes not yet given to a part, while walk stands in
    // for the call stack, with the next edge to try for each node.
    std::vector<int> index(n, -1), low(n, 0);
    std::vector<bool> onStack(n, false);
    std::vector<int> stack;
    std::vector<std::vector<int>> parts;
    int counter = 0;
    for (int start = 0; start < n; ++start) {
        if (index[start] >= 0) continue;
        std::vector<std::pair<int, size_t>> walk{{start, 0}};
        index[start] = low[start] = counter++;
        stack.push_back(start);
        onStack[start] = true;
        while (!walk.empty()) {
            // References into walk: the push_back below may invalidate them, so the loop continues
            // without touching v or edge again.
            auto& [v, edge] = walk.back();
            if (edge < next[v].size()) {
                int w = next[v][edge++];
                if (index[w] < 0) {
                    index[w] = low[w] = counter++;
                    stack.push_back(w);
                    onStack[w] = true;
                    walk.push_back({w, 0});
                } else if (onStack[w]) {
                    // Only nodes still on the stack count. One that has left it belongs to a
                    // finished part that cannot lead back here.
                    low[v] = std::min(low[v], index[w]);
                }
                continue;
            }
            // Nothing below v reached an earlier open node, so v and all above it on the stack
            // form one part. With edges 0->1, 1->0 and 1->2, node 2 closes alone as {2}; low[1] is
            // 0, so 1 stays open until 0 closes {1, 0}.
            if (low[v] == index[v]) {
                std::vector<int> part;
                int w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[w] = false;
                    part.push_back(w);
                } while (w != v);
                parts.push_back(std::move(part));
            }
            // Copied because v refers to the entry that pop_back removes.
            int done = v;
            walk.pop_back();
            if (!walk.empty()) low[walk.back().first] = std::min(low[walk.back().first], low[done]);
        }
    }
    return parts;
}

}  // namespace

std::vector<const Asset*> SignalsRaisedBy(const Component& target, const HandlerInfo& handler) {
    std::vector<const Asset*> out;
    // An unregistered component type has no known fields, so it yields no signals.
    const TypeInfo* type = TypeRegistry::Get().Find(target.TypeName());
    if (!type) return out;
    const void* self = static_cast<const Component*>(&target);
    auto add = [&](const FieldInfo& field) {
        if (!field.asset) return;
        const Asset* a = field.asset(self);
        // A null field is no signal, as dynamic_cast of null gives null. A signal held by two
        // fields is listed once.
        if (IsSignal(a) && std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
    };
    // Declaring an empty list differs from declaring nothing: the first yields no signals, the
    // second takes in those of all fields.
    if (handler.raises) {
        for (const std::string& name : *handler.raises)
            if (const FieldInfo* field = type->FindField(name)) add(*field);
    } else {
        for (const FieldInfo* field : type->fields) add(*field);
    }
    return out;
}

int BindingGraph::Node(const Asset& signal, int build) {
    // Shared signals use build -1 and so become one node across builds. Per-object copies use
    // their build's number, which keeps them apart even if a later build reuses the address of a
    // freed copy.
    auto key = std::make_pair(build, &signal);
    auto [it, added] = nodes_.emplace(key, int(names_.size()));
    if (added) {
        names_.push_back(signal.name);
        edges_.emplace_back();
    }
    return it->second;
}

void BindingGraph::Add(const BindingLog& log, const AssetDatabase& db) {
    const int build = builds_++;
    auto node = [&](const Asset& signal) {
        // A per-object copy carries the name of the asset it was made from.
        return Node(signal, db.Find(signal.name) == &signal ? -1 : build);
    };
    for (const BoundHandler& b : log) {
        int from = node(*b.signal);
        std::string name = b.target->TypeName() + "." + b.handler->name;
        std::string handler = name + " on '" + b.target->object().Path() + "'";
        std::string undeclared = b.handler->raises ? "" : name;
        for (const Asset* raised : SignalsRaisedBy(*b.target, *b.handler)) {
            int to = node(*raised);
            // Templates built on their own and again inside others repeat their edges.
            if (edgeKeys_.emplace(from, to, handler).second)
                edges_[size_t(from)].push_back({to, handler, undeclared, b.file, b.pointer});
        }
    }
}

void BindingGraph::ReportCycles(Diagnostics& diag) const {
    const size_t n = edges_.size();
    std::vector<std::vector<int>> next(n);
    for (size_t v = 0; v < n; ++v)
        for (const Edge& e : edges_[v]) next[v].push_back(e.to);
    std::vector<std::vector<int>> parts = StronglyConnected(next);
    std::vector<int> partOf(n, -1);
    for (size_t p = 0; p < parts.size(); ++p)
        for (int v : parts[p]) partOf[size_t(v)] = int(p);

    // Shared by the searches of every part; seenIn[v] names the part whose search reached v.
    std::vector<int> seenIn(n, -1), cameFrom(n, -1);
    std::vector<const Edge*> via(n, nullptr);
    for (size_t p = 0; p < parts.size(); ++p) {
        // Nodes are numbered as they are first seen, so the lowest number is the signal of this
        // part that was logged first.
        const int start = *std::min_element(parts[p].begin(), parts[p].end());
        // The shortest way back to the part's first signal, within the part.
        const Edge* closing = nullptr;
        int closingFrom = -1;
        std::deque<int> queue{start};
        seenIn[size_t(start)] = int(p);
        while (!queue.empty() && !closing) {
            int v = queue.front();
            queue.pop_front();
            for (const Edge& e : edges_[size_t(v)]) {
                // An edge that leaves the part can never lead back to start.
                if (partOf[size_t(e.to)] != int(p)) continue;
                // Also catches a signal that raises itself: closingFrom is then start, and the
                // chain is this single edge.
                if (e.to == start) {
                    closing = &e;
                    closingFrom = v;
                    break;
                }
                if (seenIn[size_t(e.to)] == int(p)) continue;
                seenIn[size_t(e.to)] = int(p);
                via[size_t(e.to)] = &e;
                cameFrom[size_t(e.to)] = v;
                queue.push_back(e.to);
            }
        }
        if (!closing) continue;  // a single signal that does not raise itself

        // Collected from the end. For 0->1->2->0 closing is 2->0, then via[2] gives 1->2 and
        // via[1] gives 0->1; reversing puts them in the order they run.
        std::vector<const Edge*> chain{closing};
        for (int v = closingFrom; v != start; v = cameFrom[size_t(v)])
            chain.push_back(via[size_t(v)]);
        std::reverse(chain.begin(), chain.end());

        std::string text = names_[size_t(start)];
        std::vector<std::string> undeclared;
        for (const Edge* e : chain) {
            text += " -> " + e->handler + " raises " + names_[size_t(e->to)];
            if (!e->undeclared.empty() &&
                std::find(undeclared.begin(), undeclared.end(), e->undeclared) == undeclared.end())
                undeclared.push_back(e->undeclared);
        }
        text += "; raising " + names_[size_t(start)] + " would never return";
        // The chain may only be assumed: say which handler to declare if it cannot happen.
        for (const std::string& h : undeclared)
            text +=
                " (" + h + " declares nothing, so it is taken to raise any signal of its fields)";
        diag.Error(chain.front()->file, chain.front()->pointer, "bindings in a cycle: " + text);
    }
}

}  // namespace engine
