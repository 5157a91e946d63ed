// Test support: SDL video on the dummy driver, test images as files, and the jobs a frame queued.
#pragma once

#include "engine/vec2.hpp"
#include "engine/video_mode.hpp"
#include "media/assets/loader.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/assets/surf.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace frame_test {

// Sets the video mode and the world/screen mapping to a screen of w x h pixels.
inline void set_screen(int w, int h, bool fullscreen = false)
{
    Kt::VideoMode m;
    m.w = static_cast<std::uint16_t>(w);
    m.h = static_cast<std::uint16_t>(h);
    m.is_fullscreen = fullscreen;
    ASSERT_TRUE(Kt::get_video()->set_recommended_mode(m)) << SDL_GetError();
    ScreenHacks::set_screen_view(Kt::Vec2<int>(w, h));
}

// Makes a fresh temporary folder the working folder and answers it; empty when that fails.
inline std::filesystem::path enter_temp_folder()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-frame-XXXXXX").string();
    if (!::mkdtemp(tmpl.data()) || ::chdir(tmpl.c_str()) != 0) return {};
    return tmpl;
}

// For the whole test program: SDL video on the dummy driver with a 1024 x 768 screen, run in a
// temporary folder of its own, where the test images are written.
class DummyDisplay : public ::testing::Environment {
public:
    void SetUp() override
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        dir_ = enter_temp_folder();
        ASSERT_FALSE(dir_.empty());
        set_screen(1024, 768);
    }
    void TearDown() override
    {
        SDL_Quit();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

// SDL video on the test's own X server, patient with a server that has only just started.
inline void start_x11_video()
{
    for (int tries = 0; SDL_Init(SDL_INIT_VIDEO) != 0 && tries < 50; ++tries) SDL_Delay(100);
    ASSERT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << SDL_GetError();
}

// The image of that name, loaded, from a w x h file written under the working folder on first use.
inline Surf* image_file(std::string const& name, int w, int h)
{
    if (!std::filesystem::exists(name)) {
        std::filesystem::create_directories(std::filesystem::path(name).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 100, 50));
        SDL_SaveBMP(s, name.c_str());
        SDL_FreeSurface(s);
    }
    Surf* surf = loader.get_surface(name);
    surf->load();
    return surf;
}

// A loaded image of w x h world units.
inline Surf* test_image(int w, int h)
{
    return image_file(".i/test/" + std::to_string(w) + "x" + std::to_string(h) + ".bmp", w, h);
}

// An image registered under name and never loaded.
inline Surf* unloaded_image(std::string const& name) { return loader.get_surface_delayed(name); }

// Copies of the jobs queued since the last call, which ends the frame on the compositor.
inline std::vector<BlitJob> drawn()
{
    std::vector<BlitJob> out;
    for (BlitJob const* j : bjmgr.jobs()) out.push_back(*j);
    bjmgr.flip();
    return out;
}

}  // namespace frame_test
