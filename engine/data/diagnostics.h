#pragma once
// Problems found in authored data, each with its file and JSON pointer. Loading reports them all
// at once instead of stopping at the first.

#include <string>
#include <vector>

namespace engine {

struct Problem {
    enum class Severity { Warning, Error };
    Severity severity = Severity::Error;
    std::string file;
    std::string pointer;
    std::string message;

    // "assets/levels/level_01.json#/root/components/2/fields/speed: expected a number"
    std::string Format() const;
};

class Diagnostics {
  public:
    void Error(std::string file, std::string pointer, std::string message);
    void Warning(std::string file, std::string pointer, std::string message);

    bool HasErrors() const;
    int ErrorCount() const;
    const std::vector<Problem>& Problems() const { return problems_; }
    // Every problem on its own line.
    std::string Format() const;

  private:
    void Add(Problem p);
    std::vector<Problem> problems_;
};

}  // namespace engine
