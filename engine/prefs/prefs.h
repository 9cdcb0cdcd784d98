#pragma once
// The persistent int settings store the game keeps its progress and switches in.

#include <memory>
#include <string>

namespace engine {

class Prefs {
  public:
    virtual ~Prefs() = default;

    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;

    // The process-wide store: a memory store until a backend installs another one.
    // References taken before a SetInstance call must not be used after it.
    static Prefs& Instance();
    static void SetInstance(std::unique_ptr<Prefs> prefs);
};

}  // namespace engine
