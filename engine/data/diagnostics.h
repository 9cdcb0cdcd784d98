#pragma once
// Problems found in authored data, each with its file and JSON pointer. Loading reports them all
// at once instead of stopping at the first.

#include <string>
#include <unordered_set>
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
    // "assets/levels/level_01.json#/root/components/2/fields/speed"
    std::string Where() const;
};

class Diagnostics {
  public:
    void Error(std::string file, std::string pointer, std::string message);
    void Warning(std::string file, std::string pointer, std::string message);
    // A problem of meaning (a level without its finish, a ladder without rungs): an error for a
    // data check, a warning before a run, where the game goes on and the components concerned
    // report their own failures.
    void Semantic(std::string file, std::string pointer, std::string message);
    void SetSemanticSeverity(Problem::Severity severity) { semanticSeverity_ = severity; }

    bool HasErrors() const;
    int ErrorCount() const;
    const std::vector<Problem>& Problems() const { return problems_; }
    // Every problem on its own line.
    std::string Format() const;

  private:
    void Add(Problem p);
    std::vector<Problem> problems_;
    std::unordered_set<std::string> seen_;
    Problem::Severity semanticSeverity_ = Problem::Severity::Error;
};

}  // namespace engine
