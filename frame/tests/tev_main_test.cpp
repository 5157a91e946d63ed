// The program from start-up to shutdown over stand-in screens, on SDL's dummy video driver.
#include "frame/pointer.hpp"
#include "frame/sounds.hpp"
#include "frame/tde_manager.hpp"
#include "frame/tests/recorder.hpp"
#include "frame/tev_main.hpp"
#include "media/assets/loader.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/audio/sound.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using frame_test::Recorder;
using Log = std::vector<std::string>;

Log program_log;

int run(std::vector<std::string> args, ProgramParts const& parts)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    args.insert(args.begin(), "velmora-sudoku");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return tev_main(int(args.size()), argv.data(), parts);
}

class Program : public ::testing::Test {
protected:
    void SetUp() override { parts.first_screen = &first; }

    Recorder first{"first", program_log, Kt::Color::red};
    ProgramParts parts;
};

TEST_F(Program, StartsShowsTheFirstScreenAndShutsDown)
{
    Recorder options("options", program_log, Kt::Color::green);
    Recorder game("game", program_log, Kt::Color::blue);
    int ticks = 0;
    first.on_tick = [&] {
        if (++ticks == 3) {
            // Seen from inside the loop: the display and the services are set up.
            SDL_Surface* s = SDL_GetVideoSurface();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(bjmgr.grid.size(), 5u);
            EXPECT_EQ(bjmgr.grid[0][0].rect.w, s->w / 5);
            EXPECT_EQ(ScreenHacks::screen_is_identity(), s->w == 1024);
            EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
            char* caption = nullptr;
            SDL_WM_GetCaption(&caption, nullptr);
            EXPECT_STREQ(caption, "Tandril Games - Velmora Sudoku!");
            EXPECT_NE(particles[0], nullptr);
            EXPECT_NE(_snd_button_over, nullptr);
            EXPECT_NE(_game_mus[2], nullptr);
            EXPECT_TRUE(loader.has_jobs());  // the pointer's images among them, not loaded yet
            tde_stack.pop_front();
        }
    };
    parts.screens = {&options, &game};
    parts.check_data = [] {
        program_log.push_back("check data");
        return true;
    };
    parts.read_players = [] { program_log.push_back("read players"); };
    parts.save_players = [] { program_log.push_back("save players"); };

    EXPECT_EQ(run({"-A", "-r", "5"}, parts), 0);
    EXPECT_EQ(program_log, (Log{"check data", "read players", "first load", "options load", "game load",
                                "first enqueue", "first tick", "first tick", "first tick", "first dequeue",
                                "save players"}));
    EXPECT_FALSE(Snd::is_enabled());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_TRUE(tde_stack.empty());
}

TEST_F(Program, RefusesABadGridCountBeforeStartingSdl)
{
    for (char const* n : {"0", "65", "-1", "x"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_NE(run({"-r", n}, parts), 0) << n;
        std::string const err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("velmora-sudoku: the grid count of -r must be a number from 1 to 64"), std::string::npos)
            << err;
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_TRUE(program_log.empty());
}

TEST_F(Program, EndsWhenTheDataCheckFails)
{
    parts.check_data = [] { return false; };
    EXPECT_NE(run({}, parts), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_TRUE(program_log.empty());
}

}  // namespace
