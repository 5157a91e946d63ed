// The desktop's size and real windows on an X server (run under Xvfb with a 1400 x 1000 screen).
#include "engine/sdl_events.hpp"
#include "engine/video_mode.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs the display-mode manager against a real X server, with one SDL session shared by the whole
// suite. The desktop's size is taken at the first get_video() call, so that call has to come after
// SDL starts and before a mode is set. The tests then check that the size outlives mode changes
// and that the recorded mode follows SDL's surface.
struct X11Video : ::testing::Test {
    static void SetUpTestSuite()
    {
        ::unsetenv("SDL_VIDEODRIVER");
        // The driver variable must be gone before this call, or SDL would keep using the driver it
        // names.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_F(X11Video, DesktopIsRecordedOnceBeforeAnyMode)
{
    Kt::Video* video = Kt::get_video();
    EXPECT_EQ(video->desktop_mode().w, 1400);
    EXPECT_EQ(video->desktop_mode().h, 1000);
    EXPECT_FALSE(video->desktop_mode().is_fullscreen);
    EXPECT_TRUE(video->is_widescreen());  // exactly 1.4

    // The missing height is completed to 600. SDL would now report the new mode's size as the
    // current one, so the repeated init() must leave the recorded 1400 x 1000 alone.
    ASSERT_TRUE(video->set_recommended_mode(Kt::VideoMode{800, 0}));
    video->init();
    EXPECT_EQ(video->desktop_mode().w, 1400);
    EXPECT_EQ(video->desktop_mode().h, 1000);
}

TEST_F(X11Video, WindowedAndFullScreenModes)
{
    Kt::Video* video = Kt::get_video();
    Kt::VideoMode windowed{800, 600};
    windowed.is_resizable = true;
    ASSERT_TRUE(video->set_recommended_mode(windowed));
    EXPECT_EQ(video->mode().w, 800);
    EXPECT_EQ(video->mode().h, 600);
    EXPECT_TRUE(video->mode().is_resizable);
    EXPECT_FALSE(video->mode().is_fullscreen);
    EXPECT_FALSE(Kt::is_fullscreen());
    // The request's depth of 0 left the choice to SDL, so the record is compared with the surface.
    EXPECT_EQ(video->mode().bpp, SDL_GetVideoSurface()->format->BitsPerPixel);

    Kt::VideoMode full{1024, 768};
    full.is_fullscreen = true;
    ASSERT_TRUE(video->set_recommended_mode(full));
    EXPECT_TRUE(video->mode().is_fullscreen);
    // The flags of the earlier resizable window must not linger in the record once full screen is
    // set.
    EXPECT_FALSE(video->mode().is_resizable);
    EXPECT_TRUE(Kt::is_fullscreen());
}

}  // namespace
