// Completion of requested display modes, the wide-desktop rule, and setting a mode (SDL dummy video).
#include "engine/video_mode.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Checks how a requested mode is completed, how the desktop is judged wide, how a mode is printed,
// and what is recorded after SDL sets one. The helper builds a request with depth, flags and gamma
// left at zero, so each test adds just what it needs. The manager from get_video() and the static
// desktop mode last for the whole process, so a test that changes the desktop mode has to put it
// back. Only the last test starts SDL, using the dummy driver.
Kt::VideoMode mode(unsigned w, unsigned h, bool fullscreen = false, bool resizable = false)
{
    Kt::VideoMode m;
    m.w = static_cast<std::uint16_t>(w);
    m.h = static_cast<std::uint16_t>(h);
    m.is_fullscreen = fullscreen;
    m.is_resizable = resizable;
    return m;
}

TEST(VideoMode, RecommendedCompletesSizeAndFlags)
{
    struct Case {
        Kt::VideoMode asked;
        unsigned w, h;
        std::uint32_t flags;
    };
    // Flags, depth and gamma are all filled in to show which survive: recommended() drops the
    // flags and the gamma but keeps the depth of 16.
    Kt::VideoMode hardware = mode(1024, 768);
    hardware.flags = SDL_HWSURFACE | SDL_DOUBLEBUF;
    hardware.bpp = 16;
    hardware.v_gamma_r = hardware.v_gamma_g = hardware.v_gamma_b = 1.5f;
    // Only 800 and 600 complete each other; 640 wide gets 768 high and 480 high gets 1024 wide.
    // Full screen wins when resizable is asked for as well.
    std::vector<Case> const cases = {
        {mode(0, 0), 1024, 768, 0},
        {mode(800, 0), 800, 600, 0},
        {mode(640, 0), 640, 768, 0},
        {mode(0, 600), 800, 600, 0},
        {mode(0, 480), 1024, 480, 0},
        {mode(1280, 1024), 1280, 1024, 0},
        {mode(800, 600, true, true), 800, 600, SDL_FULLSCREEN},
        {mode(800, 600, true), 800, 600, SDL_FULLSCREEN},
        {mode(800, 600, false, true), 800, 600, SDL_RESIZABLE},
        {hardware, 1024, 768, 0},
    };
    for (Case const& c : cases) {
        Kt::VideoMode r = Kt::Video::recommended(c.asked);
        EXPECT_EQ(r.w, c.w) << c.asked;
        EXPECT_EQ(r.h, c.h) << c.asked;
        EXPECT_EQ(r.flags, c.flags) << c.asked;
        EXPECT_EQ(r.bpp, c.asked.bpp) << c.asked;
        // One sum covers the three gammas, since none of the requests holds a negative value that
        // could cancel another.
        EXPECT_EQ(r.v_gamma_r + r.v_gamma_g + r.v_gamma_b, 0.0f) << c.asked;
    }
}

TEST(VideoMode, WideDesktopIsAtLeastOnePointFourTimesAsWideAsHigh)
{
    Kt::Video* video = Kt::get_video();
    // The desktop mode is static, so the value found here is saved and restored after the loop.
    Kt::VideoMode const recorded = Kt::Video::_desktop_mode;
    struct Case {
        unsigned w, h;
        bool wide;
    };
    // 1400 x 1000 sits exactly on the limit and counts as wide, while 1399 / 1000 = 1.399 does
    // not. A zero on either side means an unknown desktop, which is never wide.
    for (Case c : {Case{1400, 1000, true}, {1280, 800, true}, {1366, 768, true}, {1399, 1000, false},
                   {1024, 768, false}, {1280, 1024, false}, {0, 768, false}, {1024, 0, false}, {0, 0, false}}) {
        Kt::Video::_desktop_mode = mode(c.w, c.h);
        EXPECT_EQ(video->is_widescreen(), c.wide) << c.w << " x " << c.h;
        EXPECT_EQ(video->desktop_mode().w, c.w);
    }
    Kt::Video::_desktop_mode = recorded;
}

TEST(VideoMode, StreamOutputListsEveryField)
{
    Kt::VideoMode m = mode(800, 600, true);
    // The depth is an 8-bit type that a stream would print as a character, here a space; the
    // expected text needs the number 32.
    m.bpp = 32;
    m.flags = 16;
    m.v_gamma_b = 1.5f;
    std::ostringstream out;
    out << m;
    EXPECT_EQ(out.str(),
              "VideoMode {\n\tw: 800\n\th: 600\n\tbpp: 32\n\tflags: 16\n\tis_fullscreen: 1\n"
              "\tis_resizable: 0\n\tv_gamma_r: 0\n\tv_gamma_g: 0\n\tv_gamma_b: 1.5\n}\n");
}

TEST(VideoMode, SettingAModeRecordsWhatSdlGave)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL picks its video driver during this call, so the environment variable has to be set
    // before it.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Kt::Video* video = Kt::get_video();
    EXPECT_EQ(video, Kt::get_video());
    // No mode has been set yet, so the current one is still empty.
    EXPECT_EQ(video->mode().w, 0);

    // An empty request is completed to 1024 x 768 in a window.
    ASSERT_TRUE(video->set_recommended_mode(Kt::VideoMode{}));
    EXPECT_EQ(video->mode().w, 1024);
    EXPECT_EQ(video->mode().h, 768);
    EXPECT_FALSE(video->mode().is_fullscreen);
    // The request left the depth at 0, so a nonzero value must have been read back from SDL's
    // surface.
    EXPECT_NE(video->mode().bpp, 0);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 1024);

    // Not all three gammas given: no gamma is set and none is recorded.
    Kt::VideoMode partial = mode(800, 600);
    // Blue stays 0, which makes the gamma request incomplete. The exact setter is used because the
    // recommended one would clear all three values beforehand.
    partial.v_gamma_r = partial.v_gamma_g = 1.0f;
    ASSERT_TRUE(video->set_mode_exactly(partial));
    EXPECT_EQ(video->mode().w, 800);
    EXPECT_EQ(video->mode().v_gamma_r + video->mode().v_gamma_g + video->mode().v_gamma_b, 0.0f);

    Kt::Video::Window* w = video->window();
    ASSERT_NE(w, nullptr);
    // The window record starts zeroed and is not filled in by setting a mode. Later calls return
    // the same record.
    EXPECT_EQ(w->x + w->y + w->w + w->h, 0);
    EXPECT_EQ(video->window(), w);
    SDL_Quit();
}

}  // namespace
