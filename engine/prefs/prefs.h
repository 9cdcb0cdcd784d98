#pragma once
// The persistent int settings store the game keeps its progress and switches in.

#include <string>

namespace engine {

class Prefs {
  public:
    virtual ~Prefs() = default;

    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;

  protected:
    // Inside a PrefsBatch: changes wait for the end of the outermost batch.
    bool Batching() const { return openBatches_ > 0; }
    // The outermost batch has ended: store what changed in it, all together.
    virtual void CommitBatch() {}

  private:
    friend class PrefsBatch;
    int openBatches_ = 0;
};

// The values set while a batch lives reach storage together, in one write, when the outermost
// batch on the store ends: a crash leaves either all of them or none. Settings that one step of
// the game changes together (a win moves the level index and the played count) belong in one.
// Reads see every value at once. The store must outlive the batch.
class PrefsBatch {
  public:
    explicit PrefsBatch(Prefs& prefs);
    ~PrefsBatch();
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

  private:
    Prefs& prefs_;
};

}  // namespace engine
