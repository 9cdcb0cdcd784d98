#pragma once
// One-of-a-kind data assets: the first loaded asset of type T that still exists. Nothing is
// created; assets no scene names count too.

#include "engine/core/asset.h"

#include <algorithm>
#include <vector>

namespace game {

template <class T>
class SingletonAsset : public engine::Asset {
  public:
    static T* Instance() { return Loaded().empty() ? nullptr : static_cast<T*>(Loaded().front()); }

  protected:
    SingletonAsset() { Loaded().push_back(this); }
    ~SingletonAsset() override { std::erase(Loaded(), this); }
    SingletonAsset(const SingletonAsset&) = delete;
    SingletonAsset& operator=(const SingletonAsset&) = delete;

  private:
    // In load order.
    static std::vector<SingletonAsset*>& Loaded() {
        static std::vector<SingletonAsset*> loaded;
        return loaded;
    }
};

}  // namespace game
