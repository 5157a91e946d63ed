// A broken X connection runs the program's hook once and then the handler that was in place.
#include "engine/os/lost_display.hpp"

#include <gtest/gtest.h>
// After the test framework, whose names Xlib's macros would clash with.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include <sys/socket.h>

namespace {

int handler_in_place(Display*)
{
    std::fputs("the handler in place\n", stderr);
    std::exit(7);
}

void hook() { std::fputs("the hook\n", stderr); }

TEST(LostDisplayDeathTest, TheHookRunsOnceBeforeTheHandlerInPlace)
{
    EXPECT_EXIT(
        {
            Display* const d = XOpenDisplay(nullptr);
            if (!d) std::exit(2);
            XSetIOErrorHandler(handler_in_place);
            Kt::catch_lost_display(hook);
            // A second call must not make the handler its own predecessor.
            Kt::catch_lost_display(hook);
            ::shutdown(ConnectionNumber(d), SHUT_RDWR);
            XSync(d, False);
            std::exit(3);
        },
        ::testing::ExitedWithCode(7), "^the hook\nthe handler in place\n$");
}

}  // namespace
