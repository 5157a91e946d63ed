// The program from start-up to shutdown over stand-in screens, on SDL's dummy video driver.
#include "engine/messages.hpp"
#include "engine/sdl_events.hpp"
#include "engine/testing/scoped_config_dir.hpp"
#include "frame/dialogs.hpp"
#include "frame/effect_levels.hpp"
#include "frame/glyph_set.hpp"
#include "frame/options_screen.hpp"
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
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using frame_test::Recorder;
using Log = std::vector<std::string>;

// Shared by the recorders and the ProgramParts hooks. The hooks are plain function pointers, to
// which a capturing lambda does not convert, so what they write to must live at namespace scope.
Log program_log;
// Set to -1 before a run. Effects quality is compared with 0.3 later, so a hook that was not
// called shows up as a mismatch.
float quality_seen_by_players = -1.0f;

// A null video driver leaves SDL_VIDEODRIVER unset.
int run(std::vector<std::string> args, ProgramParts const& parts, char const* video_driver = "dummy")
{
    // Only null unsets the variable. An empty name is set as an empty value, which start_video
    // treats like an unset one and answers with x11.
    if (video_driver)
        ::setenv("SDL_VIDEODRIVER", video_driver, 1);
    else
        ::unsetenv("SDL_VIDEODRIVER");
    args.insert(args.begin(), "velmora-sudoku");
    std::vector<char*> argv;
    // The pointers reach into the strings' own buffers, so the program name has to be inserted
    // first: inserting later could move the strings and leave the pointers dangling.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // argc leaves out the closing null: for {"-A", "-r", "5"} it is 4, while argv holds 5 entries.
    return tev_main(int(args.size()), argv.data(), parts);
}

// Runs the whole program inside the test process. Globals such as program_log, tde_stack and
// options therefore outlive a test, while the first screen and the parts are made anew. A test
// sets just the hooks it needs; tev_main skips a null check_data or read_players.
class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_log.clear();
        parts.first_screen = &first;
    }

    Kt::testing::ScopedConfigDir config;
    Recorder first{"first", program_log, Kt::Color::red};
    ProgramParts parts;
};

TEST_F(Program, StartsShowsTheFirstScreenAndShutsDown)
{
    // Hides the global options screen within this test, which is why that one is written ::options
    // below. Both recorders must outlive run, since parts.screens holds bare pointers to them.
    Recorder options("options", program_log, Kt::Color::green);
    Recorder game("game", program_log, Kt::Color::blue);
    int ticks = 0;
    first.on_tick = [&] {
        // The checks wait for the third tick, which gives the log its three "first tick" entries.
        if (++ticks == 3) {
            // Seen from inside the loop: the display and the services are set up.
            SDL_Surface* s = SDL_GetVideoSurface();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(bjmgr.grid().size(), 5u);
            // The grid has 5 columns from "-r 5", and a cell's width is the whole-number quotient:
            // a 1024 wide screen gives 204.
            EXPECT_EQ(bjmgr.grid()[0][0].rect.w, s->w / 5);
            // The width the driver grants is not assumed: the mapping must be the identity at 1024
            // and must not be at another width.
            EXPECT_EQ(ScreenHacks::screen_is_identity(), s->w == 1024);
            EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
            char* caption = nullptr;
            SDL_WM_GetCaption(&caption, nullptr);
            EXPECT_STREQ(caption, "Tandril Games - Velmora Sudoku!");
            EXPECT_NE(particles[0], nullptr);
            // register_sounds runs with or without -A, so the sound objects exist even though no
            // mixer is open.
            EXPECT_NE(_snd_button_over, nullptr);
            EXPECT_NE(_game_mus[2], nullptr);
            EXPECT_TRUE(loader.has_jobs());  // the pointer's images among them, not loaded yet
            // The frame's own screen, name prompt and font have registered their images.
            EXPECT_EQ(::options.mainmenu_button.state_images[ButtonSprite::normal]->name(), ".i/menu/mainmenu_up.png");
            EXPECT_EQ(entername.text.cursor.image->name(), ".i/menu/cursor.png");
            ASSERT_NE(menu_glyphs.glyph('%'), nullptr);
            EXPECT_EQ(menu_glyphs.glyph('%')->name(), ".i/menu/glyphs/menu_percent.png");
            EXPECT_EQ(menu_glyphs.fudge_w(), -6);
            // -A: video alone, and no mixer.
            EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
            EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
            // Empties the stack, which ends the loop. Unlike the clear at shutdown, a pop tells
            // the element, hence "first dequeue" in the log.
            tde_stack.pop_front();
        }
    };
    // The name prompt takes its place among the screens.
    parts.screens = {&options, &entername, &game};
    parts.check_data = [] {
        program_log.push_back("check data");
        return std::string();
    };
    parts.read_players = [] { program_log.push_back("read players"); };
    parts.save_players = [] { program_log.push_back("save players"); };

    EXPECT_EQ(run({"-A", "-r", "5"}, parts), 0);
    // The name prompt is no recorder, so its load between those of options and game leaves no
    // entry.
    EXPECT_EQ(program_log, (Log{"check data", "read players", "first load", "options load", "game load",
                                "first enqueue", "first tick", "first tick", "first tick", "first dequeue",
                                "save players"}));
    EXPECT_FALSE(Snd::is_enabled());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_TRUE(tde_stack.empty());
}

TEST_F(Program, TheOptionsFileSetsFullScreenUnlessTheCommandLineSaysOtherwise)
{
    // Full screen stored, sound 50, music 40, effects 30.
    unsigned char const stored[17] = {0xB1, 0x76, 0x90, 0xAE, 1, 0, 0, 0, 50, 0, 0, 0, 40, 0, 0, 0, 30};
    std::string const file = options.filename();
    // The players are read after the options.
    parts.read_players = [] { quality_seen_by_players = effects_quality(); };
    struct Case {
        std::vector<std::string> args;
        bool setting;  // the options' flag after start-up
        bool shown;    // the display
    };
    // -f comes after -w and sets the flag, while -w still forces a window.
    for (Case const& c : std::vector<Case>{
             {{"-A"}, true, true}, {{"-A", "-w"}, false, false}, {{"-A", "-w", "-f"}, true, false}}) {
        // Written afresh for each case. The temporary stream closes at the end of the statement,
        // so the bytes are in the file before run reads them.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<char const*>(stored), sizeof stored);
        quality_seen_by_players = -1.0f;
        // Starts as the opposite of the expected value, so a run whose tick never came fails the
        // check.
        bool shown_full = !c.shown;
        first.on_tick = [&] {
            shown_full = Kt::is_fullscreen();
            tde_stack.pop_front();
        };
        EXPECT_EQ(run(c.args, parts), 0);
        EXPECT_EQ(shown_full, c.shown) << c.args.size();
        EXPECT_EQ(options.fullscreen, c.setting) << c.args.size();
        EXPECT_FLOAT_EQ(effects_quality(), 0.3f);
        EXPECT_FLOAT_EQ(quality_seen_by_players, 0.3f);
        // Read, not written: the options are saved only on leaving their screen.
        std::ifstream in(file, std::ios::binary);
        // Both strings are built with their full length, so zero bytes count in the comparison
        // too.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
                  std::string(reinterpret_cast<char const*>(stored), sizeof stored));
    }
}

TEST_F(Program, RefusesABadGridCountBeforeStartingSdl)
{
    // 0 and 65 lie just outside the range at either end; "x" is no number at all.
    for (char const* n : {"0", "65", "-1", "x"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_NE(run({"-r", n}, parts), 0) << n;
        std::string const err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("velmora-sudoku: the grid count of -r must be a number from 1 to 64"), std::string::npos)
            << err;
    }
    ::testing::internal::CaptureStderr();
    EXPECT_NE(run({"-A", "-r"}, parts), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "velmora-sudoku: -r needs a grid count, a number from 1 to 64\n");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    // No hook is set here, so an empty log means that the first screen was not even loaded.
    EXPECT_TRUE(program_log.empty());
}

TEST_F(Program, EndsWhenTheDataCheckFails)
{
    parts.check_data = [] {
        // One string with two lines: each problem must come out on stderr with the program's name
        // before it.
        return std::string("data/2.dat is not a puzzle file\nthe puzzle file data/3.dat holds no puzzles");
    };
    // Set only to show that it is not called: the data check comes before the players are read.
    parts.read_players = [] { program_log.push_back("read players"); };
    ::testing::internal::CaptureStderr();
    EXPECT_NE(run({}, parts), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "velmora-sudoku: data/2.dat is not a puzzle file\n"
              "velmora-sudoku: the puzzle file data/3.dat holds no puzzles\n");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_TRUE(program_log.empty());
}

TEST_F(Program, ADisplayLostMidRunEndsWithAMessageAfterSavingThePlayers)
{
    // Does not pop the screen, so the loop has to notice the missing surface by itself, after this
    // one tick.
    first.on_tick = [] {
        // What a mode switch that the display refuses outright leaves: no video surface.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    };
    parts.save_players = [] { program_log.push_back("save players"); };
    ::testing::internal::CaptureStderr();
    EXPECT_NE(run({"-A"}, parts), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "velmora-sudoku: the display is gone, so the game ends; the players are saved\n");
    // No "first dequeue" here: shutdown clears the stack, and clear tells no element.
    EXPECT_EQ(program_log, (Log{"first load", "first enqueue", "first tick", "save players"}));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_TRUE(tde_stack.empty());
}

TEST_F(Program, EndsWithAMessageAndSavesNothingWithoutADisplay)
{
    parts.read_players = [] { program_log.push_back("read players"); };
    parts.save_players = [] { program_log.push_back("save players"); };
    // Without a driver named, the game asks for x11 and nothing else: SDL would fall back on
    // drawing characters on stdout.
    struct Case {
        char const* driver;   // null: not set
        char const* display;  // null: not set
        std::string said;
    };
    Case const cases[] = {
        {"no-such-driver", ":0", "velmora-sudoku: cannot start SDL's video driver \"no-such-driver\": "},
        {nullptr, nullptr, "velmora-sudoku: cannot open an X display: DISPLAY is not set\n"},
        {"", nullptr, "velmora-sudoku: cannot open an X display: DISPLAY is not set\n"},
        // No server listens there: the test servers take the first free numbers.
        {nullptr, ":9731", "velmora-sudoku: cannot open the X display \":9731\": "},
    };
    // Setting or unsetting DISPLAY may invalidate what getenv returned, so the text is copied
    // first. Afterwards the old pointer is only tested for null.
    char const* const old_display = std::getenv("DISPLAY");
    std::string const kept_display = old_display ? old_display : "";
    for (Case const& c : cases) {
        SCOPED_TRACE(c.driver ? c.driver : "no driver");
        // SetUp clears the log once per test, not once per case.
        program_log.clear();
        if (c.display)
            ::setenv("DISPLAY", c.display, 1);
        else
            ::unsetenv("DISPLAY");
        ::testing::internal::CaptureStderr();
        EXPECT_NE(run({"-A"}, parts, c.driver), 0);
        std::string const err = ::testing::internal::GetCapturedStderr();
        // Only the start is compared, since some of the messages end with SDL's own error text.
        EXPECT_EQ(err.rfind(c.said, 0), 0u) << err;
        // The first line break is also the last character: exactly one line was written.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        // The players are read before video starts, so that entry is expected. "save players" must
        // be missing, because the program gave up before its media were running.
        EXPECT_EQ(program_log, Log{"read players"});
        EXPECT_FALSE(std::ifstream(options.filename()).is_open());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    }
    if (old_display)
        ::setenv("DISPLAY", kept_display.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

using ProgramDeathTest = Program;

// Whether SDL was shut down by the time the process ended.
void say_whether_sdl_is_down()
{
    std::fputs(SDL_WasInit(SDL_INIT_EVERYTHING) == 0 ? "SDL is down\n" : "SDL is still up\n", stderr);
}

TEST_F(ProgramDeathTest, AFailureWhileRunningSavesThePlayersThenShutsSdlDown)
{
    first.on_tick = [] {
        // Exit handlers run in reverse order of registration, so this late one runs ahead of those
        // registered earlier. SDL must already be down by then.
        std::atexit(say_whether_sdl_is_down);
        Kt::end_with_failure("cannot decode the image \".i/x.png\"");
    };
    // The death test runs in a child process, whose program_log the parent cannot see. Its stderr
    // is what gets matched.
    parts.save_players = [] { std::fputs("saved\n", stderr); };
    // The anchored pattern also fixes the order: the message, then the saving, then SDL down, with
    // nothing else written.
    EXPECT_EXIT(run({"-A"}, parts), ::testing::ExitedWithCode(1),
                "^velmora-sudoku: cannot decode the image \"\\.i/x\\.png\"\nsaved\nSDL is down\n$");
}

TEST_F(ProgramDeathTest, AHangupEndsLikeAQuitWithThePlayersSaved)
{
    first.on_tick = [] {
        static bool raised = false;
        // Raised once only, so a further tick before the loop ends does not send a second signal.
        if (!raised) std::raise(SIGHUP);
        raised = true;
    };
    parts.save_players = [] { std::fputs("saved\n", stderr); };
    // EXPECT_EXIT needs a statement that ends the process, but here tev_main returns. std::exit
    // turns its result into the exit status, and the pattern allows no message besides "saved".
    EXPECT_EXIT(std::exit(run({"-A"}, parts)), ::testing::ExitedWithCode(0), "^saved\n$");
}

}  // namespace
