// The frame loop on a real X display: the debugging display of updated rectangles, the switch
// between full screen and a window, and the wait for events while iconified, on a 1024 x 768
// desktop.
#include "frame/first_mode.hpp"
#include "frame/frame_loop.hpp"
#include "frame/tde_manager.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "frame/tests/recorder.hpp"
#include "frame/tests/test_events.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
// After the test framework, whose names Xlib's macros would clash with.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

class X11 : public ::testing::Test {
protected:
    static void SetUpTestSuite() { frame_test::start_x11_video(); }
    static void TearDownTestSuite() { SDL_Quit(); }
    void TearDown() override { tde_stack.clear(); }
};

// The colour of a screen pixel as 0xRRGGBB.
unsigned pixel(SDL_Surface* s, int x, int y)
{
    SDL_LockSurface(s);
    Uint8 const* row = static_cast<Uint8 const*>(s->pixels) + y * s->pitch;
    Uint32 v = 0;
    std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return (unsigned(r) << 16) | (unsigned(g) << 8) | b;
}

TEST_F(X11, DebugDisplayOutlinesEveryUpdatedRectangleOverATranslucentFill)
{
    Kt::VideoMode m;
    m.w = 1024;
    m.h = 768;
    ASSERT_TRUE(Kt::get_video()->set_recommended_mode(m));
    SDL_Surface* screen = SDL_GetVideoSurface();
    ASSERT_NE(screen, nullptr);
    ASSERT_GE(screen->format->BitsPerPixel, 24);
    bjmgr.reset(Kt::Vec2<int>(1024, 768), 8);

    std::vector<std::string> log;
    frame_test::Recorder a("A", log, Kt::Color(0x0000FFFFu));  // fills (0, 0, 10, 10) in blue
    tde_stack.push_front(&a);
    FrameLoop loop(8, true);
    loop.begin();
    ASSERT_TRUE(loop.frame(SDL_GetTicks(), 10));

    // The one changed cell, (0, 0, 128, 96): outlined up to and including (128, 96).
    EXPECT_EQ(pixel(screen, 0, 0), 0xFF0000u);
    EXPECT_EQ(pixel(screen, 128, 50), 0xFF0000u);
    EXPECT_EQ(pixel(screen, 60, 96), 0xFF0000u);
    unsigned const inside_blue = pixel(screen, 5, 5);
    EXPECT_NEAR(int(inside_blue >> 16), 51, 2);
    EXPECT_NEAR(int(inside_blue & 0xFF), 204, 2);
    unsigned const inside_black = pixel(screen, 60, 50);
    EXPECT_NEAR(int(inside_black >> 16), 51, 2);
    EXPECT_EQ(pixel(screen, 300, 300), 0u);
}

TEST_F(X11, ToggleFullscreenKeepsTheWindowRuleOfASmallDesktop)
{
    Kt::get_video();  // records the desktop, 1024 x 768
    ASSERT_EQ(Kt::get_video()->desktop_mode().w, 1024);
    ASSERT_TRUE(Kt::get_video()->set_recommended_mode(window_fitting_mode(false)));
    EXPECT_EQ(SDL_GetVideoSurface()->w, 800);

    toggle_fullscreen();
    Kt::VideoMode const full = Kt::get_video()->mode();
    EXPECT_TRUE(full.is_fullscreen);
    EXPECT_EQ(full.w, 1024);
    EXPECT_TRUE(ScreenHacks::screen_is_identity());
    ASSERT_EQ(bjmgr.grid().size(), 8u);
    EXPECT_EQ(bjmgr.grid()[0][0].rect, Kt::Rect<int>(0, 0, 128, 96));

    toggle_fullscreen();
    Kt::VideoMode const window = Kt::get_video()->mode();
    EXPECT_FALSE(window.is_fullscreen);
    EXPECT_EQ(window.w, 800);
    EXPECT_EQ(window.h, 600);
    EXPECT_FALSE(ScreenHacks::screen_is_identity());
    EXPECT_EQ(bjmgr.grid()[0][0].rect, Kt::Rect<int>(0, 0, 100, 75));
}

TEST_F(X11, WhileIconifiedTheLoopWaitsForAnEventInsteadOfSpinning)
{
    ASSERT_TRUE(Kt::get_video()->set_recommended_mode(window_fitting_mode(false)));
    std::vector<std::string> log;
    frame_test::Recorder a("A", log, Kt::Color::red);
    tde_stack.push_front(&a);
    log.clear();
    FrameLoop loop(8, false);
    loop.begin();
    ASSERT_TRUE(loop.app_state().active);

    // Unmapped, as a window manager iconifies a window; SDL tells it as a loss of activity.
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    ASSERT_EQ(SDL_GetWMInfo(&wm), 1);
    auto set_mapped = [&wm](bool mapped) {
        wm.info.x11.lock_func();
        if (mapped)
            XMapWindow(wm.info.x11.display, wm.info.x11.wmwindow);
        else
            XUnmapWindow(wm.info.x11.display, wm.info.x11.wmwindow);
        XFlush(wm.info.x11.display);
        wm.info.x11.unlock_func();
    };
    set_mapped(false);
    for (Uint32 const start = SDL_GetTicks(); loop.app_state().active && SDL_GetTicks() - start < 60000;) {
        loop.handle_events();
        SDL_Delay(10);
    }
    ASSERT_FALSE(loop.app_state().active);
    EXPECT_EQ(log, (std::vector<std::string>{"A iconified", "A focus lost"}));

    // The event phase blocks until something happens; a loop that polled would return at once.
    log.clear();
    std::thread later([] {
        SDL_Delay(100);
        SDL_Event keys[2] = {frame_test::key_down(SDLK_a), frame_test::key_down(SDLK_b)};
        for (SDL_Event& k : keys) SDL_PushEvent(&k);
    });
    loop.handle_events();
    later.join();
    ASSERT_FALSE(log.empty()) << "the event phase ended without an event";
    EXPECT_EQ(log.front(), "A event " + std::to_string(int(SDL_KEYDOWN)));
    set_mapped(true);
}

}  // namespace
