/*
 * Keeps one process-wide list of data rules and runs them over an object tree in the order they
 * were added. A rule reports through DataCheck, which turns the object at fault into a file and
 * pointer before passing the message to Diagnostics.
 */
#include "engine/data/data_rules.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace engine {

namespace {
// Built on first use, so static registrars in other translation units can add rules before main,
// whatever their initialisation order.
std::vector<DataRule>& Rules() {
    static std::vector<DataRule> rules;
    return rules;
}
}  // namespace

void DataCheck::Error(const Object& at, const std::string& message) const {
    auto report = [&](std::string file, std::string pointer) {
        diag_.Semantic(std::move(file), std::move(pointer), message);
    };
    // Objects made by code have no authored place; their nearest authored parent stands in.
    for (const Object* o = &at; o; o = o->Parent())
        if (auto it = places_.find(o); it != places_.end())
            return report(it->second.file, it->second.pointer);
    // With no authored ancestor, the object's path takes the place of the file name.
    report(at.Path(), "");
}

std::vector<Object*> DataCheck::Tagged(Object& root, const std::string& tag) const {
    std::vector<Object*> found;
    root.VisitTree([&](Object& o) {
        if (o.tag == tag) found.push_back(&o);
    });
    return found;
}

void DataRules::Add(DataRule rule) {
    Rules().push_back(std::move(rule));
}

void DataRules::Run(Object& root, DataCheck& check) {
    for (const auto& rule : Rules()) {
        try {
            rule(root, check);
        } catch (const std::exception& e) {
            // A rule that throws loses only its own remaining checks: the failure is pinned on the
            // root and later rules still run.
            check.Error(root, std::string("a data check failed: ") + e.what());
        }
    }
}

}  // namespace engine
