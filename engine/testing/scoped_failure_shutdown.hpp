// Test helper: a failure shutdown that says so on stderr, set only while the guard lives.
#pragma once

#include "engine/messages.hpp"

#include <cstdio>

namespace Kt::testing {

// Stands in for the shutdown that start-up sets, so that a death test sees it run. Going out of scope
// takes it away again however the test ends, so no later test in the process inherits it.
class ScopedFailureShutdown {
public:
    ScopedFailureShutdown() { Kt::set_failure_shutdown(say_shut_down); }
    ~ScopedFailureShutdown() { Kt::set_failure_shutdown(nullptr); }
    ScopedFailureShutdown(ScopedFailureShutdown const&) = delete;
    ScopedFailureShutdown& operator=(ScopedFailureShutdown const&) = delete;

private:
    static void say_shut_down() { std::fputs("shut down\n", stderr); }
};

}  // namespace Kt::testing
