#pragma once
// Something the backend reports between frames that the game sees for one frame: the back
// action, the loss of focus. Pushed any number of times before a frame, it counts once: at the
// next BeginFrame it is Active() for that frame and every listener runs once.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class FrameAction {
  public:
    using Listener = std::function<void()>;

    void Push() { pending_ = true; }
    void BeginFrame();
    bool Active() const { return active_; }
    // Returns an id for RemoveListener; listeners run in the order they were added.
    int AddListener(Listener listener);
    void RemoveListener(int id);

  private:
    bool pending_ = false;
    bool active_ = false;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
