/*
 * Owns the process-wide store in one static pointer, filled on first use if nothing was installed,
 * and counts open batches on the store itself so that nested batches commit once.
 */
#include "engine/prefs/prefs.h"

#include "engine/prefs/memory_prefs.h"

namespace engine {

namespace {

std::unique_ptr<Prefs>& Current() {
    static std::unique_ptr<Prefs> current;
    return current;
}

}  // namespace

Prefs& Prefs::Instance() {
    if (!Current()) Current() = std::make_unique<MemoryPrefs>();
    return *Current();
}

void Prefs::SetInstance(std::unique_ptr<Prefs> prefs) {
    Current() = std::move(prefs);
}

PrefsBatch::PrefsBatch(Prefs& prefs) : prefs_(prefs) {
    ++prefs_.openBatches_;
}

PrefsBatch::~PrefsBatch() {
    if (--prefs_.openBatches_ == 0) prefs_.CommitBatch();
}

}  // namespace engine
