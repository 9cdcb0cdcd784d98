#pragma once
// The parameter values of one animator, indexed like its graph's parameters.

#include "engine/anim/animator_graph.h"

#include <cstdint>
#include <vector>

namespace engine {

class AnimatorParameters {
  public:
    // Every parameter back at its default.
    void Reset(const AnimatorGraph& graph);

    AnimatorParameterType Type(int index) const { return types_[size_t(index)]; }
    double Value(int index) const { return values_[size_t(index)]; }
    void Set(int index, double value) {
        values_[size_t(index)] = value;
        ++version_;
    }
    // A transition that fires clears the triggers it tested; other kinds keep their values.
    void Consume(int index);
    // Counts the writes: what was found true or false of the values holds while it stays.
    uint64_t Version() const { return version_; }

  private:
    std::vector<AnimatorParameterType> types_;
    std::vector<double> values_;
    uint64_t version_ = 0;
};

}  // namespace engine
