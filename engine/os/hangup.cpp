// SIGHUP taken as a request to end the program normally, as SDL takes SIGINT and SIGTERM.
#include "engine/os/hangup.hpp"

#include <csignal>

namespace Kt {

namespace {

// All the handler does: nothing else is safe to call from a signal handler.
volatile std::sig_atomic_t hangup = 0;

extern "C" void on_hangup(int) { hangup = 1; }

}  // namespace

void catch_hangup()
{
    struct sigaction old = {};
    if (::sigaction(SIGHUP, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    struct sigaction act = {};
    act.sa_handler = on_hangup;
    sigemptyset(&act.sa_mask);
    // The program's own calls carry on after the signal instead of failing with EINTR.
    act.sa_flags = SA_RESTART;
    ::sigaction(SIGHUP, &act, nullptr);
}

bool hangup_asked() { return hangup != 0; }

}  // namespace Kt
