#pragma once
// A field value that must stay within fixed limits, given by a rule class:
//   Limited<float, UnitInterval> fillAmount = 1.f;
// Scene data outside the limits is reported with its file and place; code that assigns such a
// value gets the rule's fix (a clamp, or an exception for values that have no sensible fix).
// Reads convert to the plain value. T is int, float or vec2 (each component is checked).

#include "engine/core/math.h"
#include "engine/data/codec.h"

#include <type_traits>

namespace engine {

template <class T, class Rule>
class Limited {
  public:
    Limited(T v) : value_(Fix(v)) {}
    Limited& operator=(T v) {
        value_ = Fix(v);
        return *this;
    }
    operator T() const { return value_; }
    T Get() const { return value_; }

    static bool Accepts(T v) {
        if constexpr (std::is_same_v<T, vec2>)
            return Rule::Accepts(v.x) && Rule::Accepts(v.y);
        else
            return Rule::Accepts(float(v));
    }

  private:
    static T Fix(T v) {
        if constexpr (std::is_same_v<T, vec2>)
            return vec2(Rule::Fix(v.x), Rule::Fix(v.y));
        else
            return T(Rule::Fix(float(v)));
    }

    T value_;
};

template <class T, class Rule>
struct Codec<Limited<T, Rule>> {
    static std::string TypeName() { return Codec<T>::TypeName() + " " + Rule::kLimits; }
    static void Read(const json& j, Limited<T, Rule>& out, LoadContext& ctx) {
        T v = out;
        if (!ReadPlain(j, v, ctx)) return;
        if (Limited<T, Rule>::Accepts(v))
            out = v;
        else
            ctx.Error(std::string("expected a value ") + Rule::kLimits + ", found " + j.dump());
    }
    static json Write(const Limited<T, Rule>& v) { return Codec<T>::Write(v.Get()); }

  private:
    // The plain codec reports its own problems; only a value it accepted is checked here.
    static bool ReadPlain(const json& j, T& v, LoadContext& ctx) {
        const int before = ctx.diag.ErrorCount();
        Codec<T>::Read(j, v, ctx);
        return ctx.diag.ErrorCount() == before;
    }
};

}  // namespace engine
