// SIGHUP taken as a request to end, and left alone where it was ignored from the start (nohup).
#include "engine/os/hangup.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

// Each case in a child of its own: the signal's disposition and the request belong to the process.
TEST(HangupDeathTest, ASighupIsNotedUnlessItWasIgnoredFromTheStart)
{
    for (bool ignored_at_start : {false, true}) {
        EXPECT_EXIT(
            {
                if (ignored_at_start) std::signal(SIGHUP, SIG_IGN);
                Kt::catch_hangup();
                if (Kt::hangup_asked()) std::exit(3);
                std::raise(SIGHUP);
                std::exit(Kt::hangup_asked() ? 1 : 0);
            },
            ::testing::ExitedWithCode(ignored_at_start ? 0 : 1), "")
            << (ignored_at_start ? "ignored at the start" : "default at the start");
    }
}

}  // namespace
