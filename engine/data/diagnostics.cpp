/*
 * Collects problems in the order they are reported, drops exact repeats and renders the rest as
 * text. Error, Warning and Semantic differ only in the severity they attach; all three go through
 * Add, which keeps the list and the set of seen keys in step.
 */
#include "engine/data/diagnostics.h"

#include <algorithm>

namespace engine {

std::string Problem::Where() const {
    return file + (pointer.empty() ? "" : "#" + pointer);
}

std::string Problem::Format() const {
    return Where() + ": " + (severity == Severity::Warning ? "warning: " : "") + message;
}

void Diagnostics::Add(Problem p) {
    // The same template checked through several instances reports each problem once.
    std::string key =
        std::string(1, char(p.severity)) + p.file + '\0' + p.pointer + '\0' + p.message;
    // The key is complete before p is moved from. It includes the severity, so the same text is
    // kept once as an error and once as a warning.
    if (seen_.insert(std::move(key)).second) problems_.push_back(std::move(p));
}

void Diagnostics::Error(std::string file, std::string pointer, std::string message) {
    Add({Problem::Severity::Error, std::move(file), std::move(pointer), std::move(message)});
}

void Diagnostics::Warning(std::string file, std::string pointer, std::string message) {
    Add({Problem::Severity::Warning, std::move(file), std::move(pointer), std::move(message)});
}

void Diagnostics::Semantic(std::string file, std::string pointer, std::string message) {
    // The severity is fixed at this call; changing the setting later leaves recorded problems as
    // they were.
    Add({semanticSeverity_, std::move(file), std::move(pointer), std::move(message)});
}

bool Diagnostics::HasErrors() const {
    return ErrorCount() > 0;
}

int Diagnostics::ErrorCount() const {
    return int(std::count_if(problems_.begin(), problems_.end(), [](const Problem& p) {
        return p.severity == Problem::Severity::Error;
    }));
}

std::string Diagnostics::Format() const {
    std::string out;
    for (const auto& p : problems_) out += p.Format() + "\n";
    return out;
}

}  // namespace engine
