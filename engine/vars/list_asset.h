#pragma once
// Shared ordered lists. Indexed reads are bounds-checked.

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

template <class T>
class ListAsset : public Asset {
  public:
    void Add(const T& item) {
        items.push_back(item);
        ++version_;
    }
    // Removes the first equal item; false when there was none.
    bool Remove(const T& item) {
        auto it = std::find(items.begin(), items.end(), item);
        if (it == items.end()) return false;
        items.erase(it);
        ++version_;
        return true;
    }
    void Clear() {
        items.clear();
        ++version_;
    }
    // Counts the changes made through Add, Remove and Clear: what a reader worked out from the
    // list holds while it stays the same.
    uint64_t Version() const { return version_; }
    int Count() const { return int(items.size()); }
    bool Contains(const T& item) const {
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    const T& operator[](int index) const { return At(index); }
    const T& At(int index) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range("index " + std::to_string(index) + " out of range of '" + name +
                                    "' (" + std::to_string(Count()) + " items)");
        return items[size_t(index)];
    }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    // Authored contents (the field "items"). Change them through Add, Remove and Clear once the
    // game runs.
    std::vector<T> items;

  private:
    uint64_t version_ = 0;
};

class ObjectList : public ListAsset<Ref<Object>> {};
class IntList : public ListAsset<int> {};
class Vec3List : public ListAsset<vec3> {};

}  // namespace engine
