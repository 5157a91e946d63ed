// The frame loop: pacing, the phases of a frame, event routing and the two video-mode switches.
#include "engine/os/hangup.hpp"
#include "engine/sdl_events.hpp"
#include "frame/effect_levels.hpp"
#include "frame/first_mode.hpp"
#include "frame/frame_loop.hpp"
#include "frame/overlays.hpp"
#include "frame/pointer.hpp"
#include "frame/tde_manager.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "frame/tests/recorder.hpp"
#include "frame/tests/test_events.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using frame_test::Recorder;
using namespace frame_test;
using Log = std::vector<std::string>;

// Events go in from a by-value copy because SDL_PushEvent takes a non-const pointer and copies
// what it points at. The assertion returns from this helper only, so a failed push marks the test
// as failed but the test itself runs on.
void push(std::vector<SDL_Event> events)
{
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 0);
}

// Peeking leaves the queue as it is, so a test can ask what handle_events left behind. The buffer
// caps the answer at 64, and nothing is pumped, so only events already queued are counted.
int waiting_events()
{
    SDL_Event buf[64];
    return SDL_PeepEvents(buf, 64, SDL_PEEKEVENT, SDL_ALLEVENTS);
}

// Each test starts with one recording screen, A, in front and a loop that has begun. The stack,
// the SDL queue, the compositor and the video mode are shared by the whole program, so TearDown
// has to undo what a test did to them.
class Loop : public ::testing::Test {
protected:
    void SetUp() override
    {
        a.on_event = [this](SDL_Event* e) {
            seen.push_back(*e);
            return true;
        };
        tde_stack.push_front(&a);
        // Dropped so that whatever A logged on being put on the stack does not show up in the logs
        // the tests compare.
        log.clear();
        loop.begin();
    }
    void TearDown() override
    {
        // The stack holds plain pointers to a and b, which die with the fixture, so it must be
        // emptied first. Draining the queue below keeps a leftover event from reaching the next
        // test's screen.
        tde_stack.clear();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        bjmgr.clear();
        set_effects_quality_level(1.0f);
        TDE::motion_affected = false;
        Kt::Video::_desktop_mode = Kt::VideoMode();
        frame_test::set_screen(1024, 768);
    }

    // Declared before a and b, which are handed it on construction and go on writing to it.
    std::vector<std::string> log;
    std::vector<SDL_Event> seen;
    Recorder a{"A", log, Kt::Color::red};
    Recorder b{"B", log, Kt::Color::blue};
    // The 4 is the grid size: after a resolution switch the loop lays 4 x 4 cells, which the Page
    // Up test checks.
    FrameLoop loop{4, false};
};

TEST(FramePacing, SleepsTheRestOfTenMilliseconds)
{
    struct Case {
        unsigned dt, wait;
    };
    // The last case guards the unsigned subtraction: 10 - 0xFFFFFFFF would wrap round to 11
    // instead of giving no wait.
    for (Case c : std::vector<Case>{{0, 10}, {1, 9}, {9, 1}, {10, 0}, {11, 0}, {500, 0}, {0xFFFFFFFFu, 0}})
        EXPECT_EQ(frame_wait_ms(c.dt), c.wait) << c.dt;
}

TEST_F(Loop, MouseEventsReachTheScreenInWorldUnitsKeysUnchanged)
{
    // From 800 x 600 to the 1024 x 768 world the factor is 1.28, rounded to the nearest unit: 400
    // becomes 512, xrel -3 becomes -3.84 and so -4, yrel 5 becomes 6.4 and so 6, and the last
    // pixel 799 becomes 1022.72 and so 1023.
    frame_test::set_screen(800, 600);
    push({motion(400, 300, -3, 5), button(SDL_MOUSEBUTTONDOWN, 25, 5), button(SDL_MOUSEBUTTONUP, 799, 599),
          key_down(SDLK_a, KMOD_LSHIFT)});
    loop.handle_events();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].motion.x, 512);
    EXPECT_EQ(seen[0].motion.y, 384);
    EXPECT_EQ(seen[0].motion.xrel, -4);
    EXPECT_EQ(seen[0].motion.yrel, 6);
    EXPECT_EQ(seen[1].button.x, 32);
    EXPECT_EQ(seen[1].button.y, 6);
    EXPECT_EQ(seen[2].button.x, 1023);
    EXPECT_EQ(seen[2].button.y, 767);
    EXPECT_EQ(seen[3].key.keysym.sym, SDLK_a);
    EXPECT_EQ(seen[3].key.keysym.mod, KMOD_LSHIFT);
}

TEST_F(Loop, AQuitAnywhereInTheQueueEndsBeforeTheEventsAheadOfIt)
{
    // The quit is queued last on purpose: the key and the motion ahead of it must not be
    // delivered. The stack is emptied without A logging a dequeue.
    push({key_down(SDLK_a), motion(1, 1, 0, 0), of_type(SDL_QUIT)});
    loop.handle_events();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(tde_stack.empty());
    EXPECT_TRUE(log.empty());  // nobody is told
}

TEST_F(Loop, ActivationReachesOnlyTheApplicationStateOperations)
{
    // One event may carry several state bits. The fourth gives two calls, deiconified before focus
    // gained, while the last, mouse focus alone, gives none; so five events make five log entries.
    push({active(0, SDL_APPINPUTFOCUS), active(1, SDL_APPINPUTFOCUS), active(0, SDL_APPACTIVE),
          active(1, SDL_APPACTIVE | SDL_APPINPUTFOCUS), active(0, SDL_APPMOUSEFOCUS)});
    loop.handle_events();
    EXPECT_EQ(log, (Log{"A focus lost", "A focus gained", "A iconified", "A deiconified", "A focus gained"}));
    EXPECT_TRUE(seen.empty());
}

TEST_F(Loop, ExposeMakesTheCompositorForgetThePreviousFrame)
{
    bjmgr.reset(Kt::Vec2<int>(1024, 768), 4);
    ASSERT_TRUE(loop.frame(SDL_GetTicks(), 10));
    // Without an earlier frame on record the checks for emptiness below would prove nothing.
    ASSERT_FALSE(bjmgr.old_jobs().empty());
    push({of_type(SDL_VIDEOEXPOSE)});
    loop.handle_events();
    EXPECT_TRUE(bjmgr.old_jobs().empty());
    // Each cell keeps its own list of previous jobs besides the compositor's, and both have to be
    // emptied.
    for (auto const& row : bjmgr.grid())
        for (DRect const& cell : row) EXPECT_TRUE(cell.prev_jobs.empty());
    EXPECT_TRUE(seen.empty());
}

TEST_F(Loop, AfterAScreenSwitchWaitingInputIsDropped)
{
    // At quality 0 no fade stands between the screens: the switch is complete before
    // tev_transition_to returns, as the log's order shows.
    set_effects_quality_level(0.0f);
    a.on_event = [this](SDL_Event* e) {
        seen.push_back(*e);
        if (e->type == SDL_MOUSEBUTTONDOWN) tev_transition_to(&b);
        return true;
    };
    b.on_event = [this](SDL_Event* e) {
        seen.push_back(*e);
        return true;
    };
    TDE::motion_affected = true;  // a hover change of the old screen is forgotten with it
    // The press switches to B. The key, the motion and the release were meant for A and are
    // dropped, but the loss of focus concerns the application, so B is still told of it.
    push({button(SDL_MOUSEBUTTONDOWN, 10, 10), key_down(SDLK_x), motion(5, 5, 1, 1),
          active(0, SDL_APPINPUTFOCUS), button(SDL_MOUSEBUTTONUP, 10, 10)});
    loop.handle_events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, SDL_MOUSEBUTTONDOWN);
    // Event 5 is SDL_MOUSEBUTTONDOWN. A logs the event before its handler runs, hence its place
    // ahead of the dequeue.
    EXPECT_EQ(log, (Log{"A event 5", "A dequeue", "B enqueue", "B focus lost"}));
    EXPECT_FALSE(TDE::motion_affected);
    EXPECT_EQ(waiting_events(), 0);
}

TEST_F(Loop, AHoverChangeEndsTheEventPhase)
{
    a.on_event = [this](SDL_Event* e) {
        seen.push_back(*e);
        if (e->type == SDL_MOUSEMOTION) TDE::motion_affected = true;
        return true;
    };
    // Unlike a screen switch, a hover change loses no input: the key stays queued and is delivered
    // by the next call, which can happen because the flag is cleared again.
    push({motion(5, 5, 1, 1), key_down(SDLK_x)});
    loop.handle_events();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(TDE::motion_affected);
    EXPECT_EQ(waiting_events(), 1);
    loop.handle_events();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].type, SDL_KEYDOWN);
}

TEST_F(Loop, CtrlPageUpSwitchesTheResolutionAndReloadsEveryImage)
{
    Surf* img = frame_test::test_image(32, 32);
    bjmgr.reset(Kt::Vec2<int>(1024, 768), 4);
    ASSERT_TRUE(loop.frame(SDL_GetTicks(), 10));

    push({key_down(SDLK_PAGEUP, KMOD_LCTRL)});
    loop.handle_events();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Kt::get_video()->mode().w, 800);
    EXPECT_EQ(Kt::get_video()->mode().h, 600);
    EXPECT_FALSE(ScreenHacks::screen_is_identity());
    // Reloaded once the new screen was known, so rescaled for it.
    EXPECT_TRUE(Surf::ok(img));
    // 32 world units at 800/1024 are 25 pixels, while the world size stays 32.
    EXPECT_EQ(img->screen_wh(), Kt::Vec2<int>(25, 25));
    EXPECT_EQ(img->world_wh(), Kt::Vec2<int>(32, 32));
    // The compositor forgot the frame drawn at the old size and lays the -r grid on the new one.
    EXPECT_TRUE(bjmgr.old_jobs().empty());
    ASSERT_EQ(bjmgr.grid().size(), 4u);
    // Indexed by row, then column: 800/4 by 600/4 gives cells of 200 x 150, and the second in the
    // top row starts at x 200.
    EXPECT_EQ(bjmgr.grid()[0][1].rect, Kt::Rect<int>(200, 0, 200, 150));

    push({key_down(SDLK_PAGEUP, KMOD_RCTRL)});
    loop.handle_events();
    EXPECT_EQ(Kt::get_video()->mode().w, 1024);
    EXPECT_TRUE(ScreenHacks::screen_is_identity());
    EXPECT_EQ(img->screen_wh(), Kt::Vec2<int>(32, 32));

    // Without Control, Page Up is a key like any other.
    push({key_down(SDLK_PAGEUP), key_down(SDLK_PAGEUP, KMOD_LSHIFT), key_down(SDLK_PAGEUP, KMOD_LMETA)});
    loop.handle_events();
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Kt::get_video()->mode().w, 1024);
}

TEST_F(Loop, AFrameDrawsTheScreenAndThenThePointer)
{
    _pointer.load();
    Surf* normal = frame_test::image_file(".i/menu/cursor_normal.png", 24, 24);
    frame_test::image_file(".i/menu/cursor_click.png", 24, 24);
    _pointer.show();
    bjmgr.reset(Kt::Vec2<int>(1024, 768), 4);
    ASSERT_TRUE(loop.frame(SDL_GetTicks(), 10));
    // The pointer is shared by all tests, so it is hidden again before the checks, which could end
    // the test early.
    _pointer.hide();
    EXPECT_EQ(log, (Log{"A tick"}));
    // The frame's jobs, now the previous frame's, in painting order.
    ASSERT_EQ(bjmgr.old_jobs().size(), 2u);
    // Painting order runs from back to front, so A's fill comes first and the pointer lies on top
    // of it.
    EXPECT_EQ(bjmgr.old_jobs()[0]->cl, a.colour());
    EXPECT_EQ(bjmgr.old_jobs()[1]->sp, normal);
}

TEST_F(Loop, AFrameEndsTheLoopWhenTheScreenLeavesInItsTick)
{
    // With the stack empty after the tick there is no screen left to draw: frame answers false and
    // must not have queued a job.
    a.on_tick = [] { tde_stack.pop_front(); };
    EXPECT_FALSE(loop.frame(SDL_GetTicks(), 10));
    EXPECT_TRUE(bjmgr.jobs().empty());
}

TEST_F(Loop, RunsPacedFramesUntilTheStackIsEmpty)
{
    // The times the loop paced by, as the screen is told them: a clock read inside the tick would
    // also count how late each tick began.
    std::vector<unsigned> nows, dts;
    // The fourth tick removes the screen, which is what makes run return.
    a.on_tick = [&] {
        nows.push_back(a.ticked_now);
        dts.push_back(a.ticked_dt);
        if (nows.size() == 4) tde_stack.pop_front();
    };
    loop.run();
    EXPECT_TRUE(tde_stack.empty());
    ASSERT_EQ(nows.size(), 4u);
    for (std::size_t i = 0; i < nows.size(); ++i) {
        // No frame may come sooner than 10 ms after the one before. The first has no recorded
        // predecessor, so only its minimum is checked.
        EXPECT_GE(dts[i], 10u) << i;
        if (i > 0) {
            EXPECT_EQ(dts[i], nows[i] - nows[i - 1]) << i;
        }
    }
}

using LoopDeathTest = Loop;

// In a child of its own, which keeps the hangup.
TEST_F(LoopDeathTest, AHangupEndsTheWaitForAnEventAndEmptiesTheStackLikeAQuit)
{
    // The handler must be installed before the signal is raised, or the child would be killed by
    // it. Exit code 2 means the wait claimed to have an event, 3 that the stack was not emptied or
    // that A was told something.
    EXPECT_EXIT(
        {
            Kt::catch_hangup();
            std::raise(SIGHUP);
            SDL_Event ev;
            // With nothing in the queue, SDL_WaitEvent would wait for ever.
            if (wait_for_event(ev)) std::exit(2);
            push({key_down(SDLK_a)});
            loop.handle_events();
            std::exit(tde_stack.empty() && seen.empty() && log.empty() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(VideoModes, TheWindowRuleFollowsTheDesktop)
{
    struct Case {
        int desk_w, desk_h;
        bool fullscreen;
        int w, h;
    };
    // The smaller window needs both sides to fit: a desktop of at most 1024 by at most 768. One
    // pixel more either way, as in 1025 x 768 or 1024 x 769, gives the full size, and so does an
    // unknown desktop of 0 x 0.
    std::vector<Case> const cases = {
        {0, 0, false, 1024, 768},      {1024, 768, false, 800, 600}, {1024, 768, true, 1024, 768},
        {1024, 600, false, 800, 600},  {1280, 800, false, 1024, 768}, {1280, 1024, true, 1024, 768},
        {1025, 768, false, 1024, 768}, {1024, 769, false, 1024, 768},
    };
    for (Case const& c : cases) {
        Kt::Video::_desktop_mode.w = std::uint16_t(c.desk_w);
        Kt::Video::_desktop_mode.h = std::uint16_t(c.desk_h);
        Kt::VideoMode const m = window_fitting_mode(c.fullscreen);
        EXPECT_EQ(m.w, c.w) << c.desk_w << "x" << c.desk_h << " " << c.fullscreen;
        EXPECT_EQ(m.h, c.h) << c.desk_w << "x" << c.desk_h << " " << c.fullscreen;
        EXPECT_EQ(m.is_fullscreen, c.fullscreen);
    }
    // The desktop mode is static, so the last case would otherwise stay in force for later tests.
    Kt::Video::_desktop_mode = Kt::VideoMode();
}

}  // namespace
