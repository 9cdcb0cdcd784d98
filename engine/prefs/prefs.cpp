/*
 * Nested batches share one count on the store; reaching zero commits.
 */
#include "engine/prefs/prefs.h"

namespace engine {

PrefsBatch::PrefsBatch(Prefs& prefs) : prefs_(prefs) {
    ++prefs_.openBatches_;
}

PrefsBatch::~PrefsBatch() {
    if (--prefs_.openBatches_ == 0) prefs_.CommitBatch();
}

}  // namespace engine
