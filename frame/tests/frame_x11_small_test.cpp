// The frame on a real X display of 800 x 600, which refuses the full screen of 1024 x 768: the
// options' boxes and flag keep to the mode the display really has.
#include "engine/testing/scoped_config_dir.hpp"
#include "frame/first_mode.hpp"
#include "frame/options_screen.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "frame/tests/test_events.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class SmallX11 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        frame_test::start_x11_video();
        // The test images are written here.
        dir_ = frame_test::enter_temp_folder();
        ASSERT_FALSE(dir_.empty());
    }
    static void TearDownTestSuite()
    {
        SDL_Quit();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static inline std::filesystem::path dir_;
};

TEST_F(SmallX11, ARefusedFullScreenLeavesTheBoxesAndTheFlagOnTheWindow)
{
    Kt::get_video();  // records the desktop, 800 x 600
    ASSERT_TRUE(Kt::get_video()->set_recommended_mode(window_fitting_mode(false)));
    ASSERT_EQ(SDL_GetVideoSurface()->w, 800);
    ScreenHacks::set_screen_view(Kt::Vec2<int>(800, 600));
    for (char const* name : {".i/menu/options_bg.jpg", ".i/menu/checkbox.png", ".i/menu/slider.png"})
        frame_test::image_file(name, 30, 36)->unload();
    Kt::testing::ScopedConfigDir config;
    Loader images("options");
    OptionsScreen o;
    o.load(&images);
    o.on_enqueue();
    ASSERT_TRUE(o.window_box.checked());

    ::testing::internal::CaptureStderr();
    SDL_Event on_fullscreen_box = frame_test::button(SDL_MOUSEBUTTONDOWN, 370, 530);
    EXPECT_TRUE(o.proc_event(&on_fullscreen_box));
    std::string const said = ::testing::internal::GetCapturedStderr();
    // One line, ending in SDL's reason, whose wording is SDL's.
    std::string const ours = "velmora-sudoku: the display refused a 1024x768 full screen: ";
    ASSERT_GT(said.size(), ours.size()) << said;
    EXPECT_EQ(said.substr(0, ours.size()), ours) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    // The window the display kept, and the game goes on in it.
    ASSERT_NE(SDL_GetVideoSurface(), nullptr);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
    EXPECT_FALSE(Kt::get_video()->mode().is_fullscreen);
    EXPECT_TRUE(o.window_box.checked());
    EXPECT_FALSE(o.fullscreen_box.checked());
    EXPECT_FALSE(o.fullscreen);
    EXPECT_TRUE(Surf::ok(o.background.image));

    o.on_dequeue();
    std::ifstream in(o.filename(), std::ios::binary);
    std::string const saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(saved.size(), 17u);
    EXPECT_EQ(saved[4], 0) << "saved as full screen";
}

}  // namespace
