/*
 * Signals only set a flag for later polling, since a handler may do little more than write a
 * volatile sig_atomic_t.
 */
#include "app/quit_request.h"

#include <csignal>
#include <initializer_list>

namespace app {

namespace {

volatile std::sig_atomic_t quitRequested = 0;

extern "C" void OnQuitSignal(int) {
    quitRequested = 1;
}

}  // namespace

void ListenForQuitRequests() {
    for (int s : {SIGTERM, SIGINT, SIGHUP}) std::signal(s, OnQuitSignal);
}

bool QuitRequested() {
    return quitRequested != 0;
}

}  // namespace app
