#pragma once
// A request to close the game from outside the window: SIGTERM, SIGINT or SIGHUP. The frame loop
// asks after every frame and closes as if the window had been closed.

namespace app {

void ListenForQuitRequests();
bool QuitRequested();

}  // namespace app
