// The first video mode over the desktop sizes, the stored full-screen setting, -w and -f.
#include "frame/first_mode.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(FirstMode, TheDesktopTheSettingAndTheCommandLineDecide)
{
    struct Case {
        int desk_w, desk_h;
        bool stored;  // the options file's full-screen flag
        bool w, f;    // -w, -f
        int mode_w, mode_h;
        bool fullscreen;  // asked for
        bool setting;     // the options' flag afterwards
    };
    std::vector<Case> const cases = {
        // A desktop of exactly 1024 x 768.
        {1024, 768, false, false, false, 800, 600, false, false},
        {1024, 768, true, false, false, 1024, 768, true, true},
        {1024, 768, false, false, true, 1024, 768, true, true},
        {1024, 768, true, true, false, 800, 600, false, false},
        // -w and -f: the setting ends set, the window is forced, and it is full size.
        {1024, 768, false, true, true, 1024, 768, false, true},
        {800, 600, false, true, true, 1024, 768, false, true},
        // A wide desktop (1.6) clears the setting, also with -f.
        {1280, 800, true, false, false, 1024, 768, false, false},
        {1280, 800, false, false, true, 1024, 768, false, false},
        // Wide and small.
        {1024, 600, true, false, true, 800, 600, false, false},
        // Just below the wide ratio, larger than the game.
        {1399, 1000, false, false, false, 1024, 768, false, false},
        {1280, 1024, true, false, false, 1024, 768, true, true},
        // An unknown desktop is neither small nor wide.
        {0, 0, false, false, false, 1024, 768, false, false},
        {1025, 768, false, false, false, 1024, 768, false, false},
    };
    // Recorded once, before the cases set their own desktops.
    Kt::get_video();
    Kt::VideoMode const saved = Kt::Video::_desktop_mode;
    for (Case const& c : cases) {
        Kt::Video::_desktop_mode.w = std::uint16_t(c.desk_w);
        Kt::Video::_desktop_mode.h = std::uint16_t(c.desk_h);
        CommandLine cl;
        cl.window = c.w;
        cl.fullscreen = c.f;
        bool setting = c.stored;
        apply_window_options(cl, setting);
        Kt::VideoMode const m = first_video_mode(cl, setting);
        SCOPED_TRACE(::testing::Message() << c.desk_w << "x" << c.desk_h << " stored " << c.stored << " -w " << c.w
                                          << " -f " << c.f);
        EXPECT_EQ(m.w, c.mode_w);
        EXPECT_EQ(m.h, c.mode_h);
        EXPECT_EQ(m.is_fullscreen, c.fullscreen);
        EXPECT_EQ(setting, c.setting);
        EXPECT_EQ(m.bpp, 0);
        EXPECT_FALSE(m.is_resizable);
    }
    Kt::Video::_desktop_mode = saved;
}

}  // namespace
