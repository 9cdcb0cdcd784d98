#pragma once
// One hook that sees every signal raise: the event trace and the tests read the level loop here.

#include <functional>
#include <optional>
#include <string>

namespace engine {

struct SignalRaise {
    const std::string& signal;
    std::optional<int> intPayload;
};

class SignalTrace {
  public:
    using Hook = std::function<void(const SignalRaise&)>;
    static void SetHook(Hook hook);
    static void Report(const std::string& signal, std::optional<int> payload = std::nullopt);

  private:
    static Hook& Current();
};

}  // namespace engine
