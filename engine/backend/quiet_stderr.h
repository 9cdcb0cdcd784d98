#pragma once
// Standard error goes nowhere while one of these lives. System libraries probing for a device
// (a sound card, a GL driver) print complaints of their own; the game reports the outcome in
// one line of its own instead.

namespace engine {

class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_;
};

}  // namespace engine
