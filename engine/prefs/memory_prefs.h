#pragma once
// Settings kept in memory only: the store for tests and the base of the stores that persist.

#include "engine/prefs/prefs.h"

#include <map>

namespace engine {

class MemoryPrefs : public Prefs {
  public:
    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) const override;

  protected:
    const std::map<std::string, int>& Values() const { return values_; }

  private:
    std::map<std::string, int> values_;
};

}  // namespace engine
