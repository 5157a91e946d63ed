// The options: "options.dat" read and written, a visit that changes nothing, the sliders while
// dragged, the boxes that switch the display mode, and the way back to the main menu.
#include "engine/testing/scoped_config_dir.hpp"
#include "engine/testing/unknown_user.hpp"
#include "frame/effect_levels.hpp"
#include "frame/options_screen.hpp"
#include "frame/overlays.hpp"
#include "frame/screen_links.hpp"
#include "frame/settings_file.hpp"
#include "frame/tde_manager.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "frame/tests/recorder.hpp"
#include "frame/tests/test_events.hpp"
#include "media/audio/music_ctl.hpp"
#include "media/audio/sound.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using frame_test::button;
using frame_test::key_down;
using frame_test::motion;
using Bytes = std::vector<unsigned char>;

// Stored with the highest byte first, so a file begins B1 76 90 AE; the case of half a magic below
// is the first two of these.
constexpr unsigned magic = 0xB17690AEu;

// Highest byte first, whatever the machine's own order: 100 is written as 00 00 00 64.
void put32(Bytes& out, unsigned v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// The file's bytes: the magic, the full-screen byte, then as many of sound, music and effects as given.
Bytes record(unsigned m, unsigned char fullscreen, std::vector<unsigned> values)
{
    // A whole record is 4 + 1 + 3 * 4 = 17 bytes with the full-screen flag at index 4. Passing
    // fewer values makes the truncated files that the reading test needs.
    Bytes out;
    put32(out, m);
    out.push_back(fullscreen);
    for (unsigned v : values) put32(out, v);
    return out;
}

// Tests mostly drive the screen by calling its methods directly, without a frame loop. The
// volumes, the effects level, the screen stack and the link to the main menu outlive a test, so
// TearDown puts them back.
class Options : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screen's images as small plain files, each registered on a loader of the test's own.
        for (char const* name : {".i/menu/options_bg.jpg", ".i/menu/checkbox.png", ".i/menu/slider.png",
                                 ".i/menu/mainmenu_up.png", ".i/menu/mainmenu_over.png", ".i/menu/mainmenu_down.png",
                                 ".i/menu/menu_glow.png"})
            frame_test::image_file(name, 30, 36)->unload();
        // The files have to exist before this call. They were unloaded again after being written,
        // so the screen does its own loading.
        o.load(&images);
        // What the title screen would load: the button's images.
        while (images.has_jobs()) images.process_job();
    }
    void TearDown() override
    {
        while (dynamic_cast<FadeOverlay*>(tde_stack.front())) tde_stack.front()->tick(0, 1000);
        tde_stack.clear();
        // The link may point at a Recorder local to the test, which is gone by now.
        screen_links().main_menu = nullptr;
        set_effects_quality_level(1.0f);
        Snd::set_master_volume(1.0f);
        MusicCtl::ctl()->set_master_volume(1.0f);
        bjmgr.flip();
    }

    void write_file(Bytes const& b)
    {
        // Truncated, so that a short record leaves no tail of a longer one written before it.
        std::ofstream out(o.filename(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<char const*>(b.data()), std::streamsize(b.size()));
    }
    // A missing file reads as no bytes, just like an empty one. Where the difference matters, a
    // test has to ask whether the file exists.
    Bytes file() const
    {
        std::ifstream in(o.filename(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Shown and left again without a touch.
    void visit()
    {
        // Leaving is what saves. Both calls go straight to the screen, so no stack and no fade are
        // involved.
        o.on_enqueue();
        o.on_dequeue();
    }

    // First of the members, so the private settings folder is in place before the screen is built
    // and is removed only after it.
    Kt::testing::ScopedConfigDir config;
    Loader images{"options"};
    OptionsScreen o;
};

TEST_F(Options, EveryStoredPercentageSurvivesAVisit)
{
    // A knob has 279 steps, from x 361 to 640, for 101 percentages, so each percentage is rounded
    // to a position and back. Half a step is 1/558, about 0.0018, which fits the tolerance of
    // 0.002 below.
    for (unsigned p = 0; p <= 100; ++p) {
        // The effects this quality switches on, as read from the file.
        set_effects_quality_level(float(p) / 100.0f);
        // Taken at the exact percentage, before the screen has a say. A knob rounded across a
        // threshold would switch an effect on or off by merely opening the options.
        std::vector<bool> const effects{_screen_fade_enabled(), _button_glow_enabled(), _message_fade_enabled(),
                                        _particles_enabled()};

        write_file(record(magic, 0, {p, p, p}));
        o.read();
        visit();
        EXPECT_EQ(file(), record(magic, 0, {p, p, p})) << p << "%";
        EXPECT_EQ(effects, (std::vector<bool>{_screen_fade_enabled(), _button_glow_enabled(), _message_fade_enabled(),
                                              _particles_enabled()}))
            << p << "%";
        EXPECT_NEAR(effects_quality(), float(p) / 100.0f, 0.002f) << p << "%";
    }
}

TEST_F(Options, ReadingTheFile)
{
    struct Case {
        char const* what;
        Bytes bytes;
        bool fullscreen;
        int sound_x, music_x, effects_x;
        float quality;
        Bytes saved;
    };
    // A knob's x is 361 plus the percentage of 279, rounded: 80% is 223.2, so 584; 60% is 167.4,
    // so 528; 50% is 139.5, so 501. Values above 100 are cut to 100, and 0xFFFFFFFF is among them,
    // so it must not be taken for -1.
    std::vector<Case> const cases{
        {"plain", record(magic, 1, {80, 60, 100}), true, 584, 528, 640, 1.0f, record(magic, 1, {80, 60, 100})},
        {"any non-zero byte is full screen", record(magic, 2, {0, 0, 50}), true, 361, 361, 501, 0.5f,
         record(magic, 1, {0, 0, 50})},
        {"above 100", record(magic, 0, {250, 0xFFFFFFFFu, 250}), false, 640, 640, 640, 1.0f,
         record(magic, 0, {100, 100, 100})},
        {"short: the rest reads 0", record(magic, 1, {70}), true, 556, 361, 361, 0.0f, record(magic, 1, {70, 0, 0})},
        {"only the magic", record(magic, 0, {}), false, 361, 361, 361, 0.0f, record(magic, 0, {0, 0, 0})},
    };
    for (Case const& c : cases) {
        // A new screen for each case, so no knob keeps a position from the case before.
        OptionsScreen fresh;
        write_file(c.bytes);
        fresh.read();
        EXPECT_EQ(fresh.fullscreen, c.fullscreen) << c.what;
        EXPECT_EQ(fresh.sound_slider.pos(), Kt::Vec2<int>(c.sound_x, 369)) << c.what;
        EXPECT_EQ(fresh.music_slider.pos(), Kt::Vec2<int>(c.music_x, 286)) << c.what;
        EXPECT_EQ(fresh.effects_slider.pos(), Kt::Vec2<int>(c.effects_x, 449)) << c.what;
        // The quality is the stored percentage itself, not the knob's rounded value: in the 50%
        // case it is 0.5, although the knob at 501 stands for 140/279.
        EXPECT_FLOAT_EQ(effects_quality(), c.quality) << c.what;
        // The volumes applied are the knobs' values.
        EXPECT_NEAR(Snd::master_volume(), fresh.sound_slider.value(), 1.0f / 128) << c.what;
        EXPECT_NEAR(MusicCtl::ctl()->master_volume(), fresh.music_slider.value(), 1.0f / 128) << c.what;
        // The form that would be saved is normalised: any non-zero full-screen byte becomes 1,
        // percentages are capped, and a short record is filled up to its 17 bytes.
        std::string const stored = fresh.stored_form();
        EXPECT_EQ(Bytes(stored.begin(), stored.end()), c.saved) << c.what;
    }
}

TEST_F(Options, WithoutAFileOrWithAForeignOneTheDefaultsAreUsedAndSavedOnceChanged)
{
    struct Case {
        char const* what;
        std::optional<Bytes> bytes;  // none: no file
    };
    for (Case const& c : std::vector<Case>{{"no file", std::nullopt},
                                           {"another magic", record(0xB17690AFu, 0, {10, 10, 10})},
                                           {"empty", Bytes{}},
                                           {"half a magic", Bytes{0xB1, 0x76}}}) {
        std::filesystem::remove(o.filename());
        if (c.bytes) write_file(*c.bytes);
        // None of these three levels is the default, so the checks below pass only if read really
        // applies the defaults.
        Snd::set_master_volume(1.0f);
        MusicCtl::ctl()->set_master_volume(1.0f);
        set_effects_quality_level(0.2f);
        o.fullscreen = true;  // kept: the file does not say otherwise
        o.read();
        EXPECT_NEAR(o.music_slider.value(), 0.6f, 0.002f) << c.what;
        EXPECT_NEAR(o.sound_slider.value(), 0.8f, 0.002f) << c.what;
        EXPECT_EQ(effects_quality(), 1.0f) << c.what;
        EXPECT_NEAR(Snd::master_volume(), 0.8f, 1.0f / 128) << c.what;
        EXPECT_NEAR(MusicCtl::ctl()->master_volume(), 0.6f, 1.0f / 128) << c.what;
        // A foreign file is left byte for byte as it was until the player changes something.
        EXPECT_EQ(file(), c.bytes.value_or(Bytes{})) << c.what << ": reading writes nothing";
        visit();
        EXPECT_EQ(file(), c.bytes.value_or(Bytes{})) << c.what << ": an untouched visit writes nothing";
        EXPECT_EQ(std::filesystem::exists(o.filename()), c.bytes.has_value()) << c.what;
        // Now there is a change, so the whole record is written: the new 50, the defaults 60 and
        // 100, and the full-screen flag set before the read. The knob's 140/279 is 0.5018, which
        // is saved as 50.
        o.sound_slider.set_value(0.5f);
        visit();
        EXPECT_EQ(file(), record(magic, 1, {50, 60, 100})) << c.what;
    }
}

TEST_F(Options, AFolderThatCannotBeWrittenSavesNothing)
{
    // A plain file where the settings folder would be made.
    std::ofstream(config.path() / "Tandril Games") << "in the way";
    o.read();
    EXPECT_EQ(effects_quality(), 1.0f);
    visit();
    EXPECT_FALSE(std::filesystem::exists(o.filename()));
    // The single entry is the file in the way, so neither a folder nor a settings file was made
    // next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config.path()), {}), 1);
}

TEST_F(Options, AFileThatCannotBeReadIsSaidOnceAndLeftAsItIs)
{
    // A loop of links exists and cannot be opened, for root too.
    std::filesystem::create_symlink("options.dat", o.filename());
    ::testing::internal::CaptureStderr();
    // Read twice to show that the complaint is not repeated; the defaults apply all the same.
    o.read();
    o.read();
    std::string const said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("velmora-sudoku: cannot read " + o.filename()), 0u) << said;
    // The first line break being the last character means exactly one line was printed.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "said more than once: " << said;
    EXPECT_NEAR(o.sound_slider.value(), 0.8f, 0.002f);
    visit();
    // The visit must not have replaced the link with a file of its own.
    EXPECT_TRUE(std::filesystem::is_symlink(o.filename()));
}

TEST_F(Options, WithoutAHomeFolderTheGameGoesOnAndSaysOnceThatNothingIsKept)
{
    std::filesystem::path const work = Kt::testing::open_folder(config.path() / "work");
    Kt::testing::open_folder(config.path());
    std::optional<std::string> const got = Kt::testing::as_unknown_user(work, [this] {
        ::unsetenv("HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        // Standard error is pointed at a temporary file to collect what is said. Both descriptors
        // share one file position, so it has to be rewound before reading back.
        std::FILE* const said = std::tmpfile();
        if (!said || ::dup2(::fileno(said), STDERR_FILENO) < 0) return std::string("no stderr");
        // Reading, saving and two requests for a file name each need the settings folder, yet only
        // one line may come of them.
        o.read();
        o.save();
        std::string const names = settings_file("player0.dat") + "|" + o.filename();
        std::rewind(said);
        std::string out;
        for (int ch; (ch = std::fgetc(said)) != EOF;) out += char(ch);
        return names + "|" + out + "|" + std::to_string(effects_quality());
    });
    if (!got) GTEST_SKIP() << "only root can run as a user the user database does not know";
    // The two bars at the start enclose two empty file names; then come the one message and the
    // default quality.
    EXPECT_EQ(*got, "||velmora-sudoku: neither the user database nor $HOME names a home folder, so settings will "
                    "not be kept\n|1.000000");
    // With no home folder the path must not turn into one relative to the working folder.
    EXPECT_TRUE(std::filesystem::is_empty(work)) << "a folder relative to where the program runs";
}

TEST_F(Options, SlidersApplyWhileDragged)
{
    // There is no file, so the knobs stand at the defaults, sound 584, music 528 and effects 640,
    // and the presses below are aimed at those places.
    o.read();
    o.on_enqueue();
    // The effects knob dragged to x 389: 28/279, just enough for screen fades; saved as 10.
    SDL_Event press = button(SDL_MOUSEBUTTONDOWN, 645, 460), drag = motion(389, 460, 0, 0, SDL_BUTTON(1)),
              free = motion(389, 460);
    EXPECT_TRUE(o.proc_event(&press));
    EXPECT_TRUE(o.proc_event(&drag));
    EXPECT_NEAR(effects_quality(), 28.0f / 279.0f, 1e-6f);
    EXPECT_TRUE(_screen_fade_enabled());
    // A motion with no button held follows each drag, in place of a release.
    o.proc_event(&free);
    o.save();
    EXPECT_EQ(file(), record(magic, 0, {80, 60, 10}));

    // The sound volume follows every frame of a drag.
    SDL_Event on_sound_knob = button(SDL_MOUSEBUTTONDOWN, 590, 380);
    o.proc_event(&on_sound_knob);
    ASSERT_TRUE(o.sound_slider.dragging());
    // Moved without an event, so only the tick can carry the new value to the volume: (500 -
    // 361)/279 is 139/279.
    o.sound_slider.set_pos(500, 369);
    o.tick(1000, 10);
    EXPECT_NEAR(Snd::master_volume(), 139.0f / 279.0f, 1.0f / 128);
    o.proc_event(&free);

    // The music volume follows at most every 251 ms and in steps of at least 1/64.
    SDL_Event on_music_knob = button(SDL_MOUSEBUTTONDOWN, 530, 290);
    o.proc_event(&on_music_knob);
    ASSERT_TRUE(o.music_slider.dragging());
    struct Step {
        unsigned now;
        int x;
        float volume;
    };
    // Far ahead of any time used before, so the first step is not held back by the 251 ms wait.
    unsigned const t0 = 10000000;
    // x 636 is 4/279, about 0.0143, below the last applied volume and under 1/64, so it is
    // ignored; 635 makes it 5/279, about 0.0179, and is applied at once, so the ignored step did
    // not restart the wait. From there 200 ms is too soon and 251 ms is enough.
    for (Step s : std::vector<Step>{{t0, 640, 1.0f},
                                    {t0 + 300, 636, 1.0f},   // 4/279 is less than 1/64
                                    {t0 + 300, 635, 274.0f / 279},
                                    {t0 + 500, 560, 274.0f / 279},  // too soon
                                    {t0 + 551, 560, 199.0f / 279}}) {
        o.music_slider.set_pos(s.x, 286);
        o.tick(s.now, 10);
        EXPECT_NEAR(MusicCtl::ctl()->master_volume(), s.volume, 1.0f / 128) << s.now - t0 << " ms, x " << s.x;
    }
}

TEST_F(Options, LeavingByButtonOrEscapeReturnsToTheMainMenuAndSaves)
{
    std::vector<std::string> log;
    frame_test::Recorder menu("menu", log, Kt::Color::green);
    // The way back goes through this link, so the test's own recorder stands in for the menu.
    screen_links().main_menu = &menu;
    SDL_Event escape = key_down(SDLK_ESCAPE), press = button(SDL_MOUSEBUTTONDOWN, 320, 680),
              release = button(SDL_MOUSEBUTTONUP, 320, 680);
    for (std::vector<SDL_Event*> const& way :
         std::vector<std::vector<SDL_Event*>>{{&escape}, {&press, &release}}) {
        // Removed on every pass, so the record found at the end was written by this way of
        // leaving.
        std::filesystem::remove(o.filename());
        o.read();
        // A change, so that leaving has something to save.
        o.fullscreen = !o.fullscreen;
        // On the stack this time, since leaving is a transition that replaces the front screen.
        // Full effects put fade overlays in between, which have to be ticked away before the menu
        // is in front.
        tde_stack.push_front(&o);
        for (SDL_Event* e : way) EXPECT_TRUE(o.proc_event(e));
        while (dynamic_cast<FadeOverlay*>(tde_stack.front())) tde_stack.front()->tick(0, 100);
        EXPECT_EQ(tde_stack.front(), &menu);
        // The flag is flipped on each pass, so the two ways of leaving expect different
        // full-screen bytes.
        EXPECT_EQ(file(), record(magic, o.fullscreen, {80, 60, 100}));
        tde_stack.clear();
    }
}

TEST_F(Options, EitherBoxSwitchesTheDisplayMode)
{
    frame_test::set_screen(1024, 768, true);
    o.fullscreen = true;
    o.on_enqueue();
    ASSERT_TRUE(o.fullscreen_box.checked());
    // A frame drawn before the switch: its jobs point at images that the switch frees.
    o.display(nullptr);
    // Ending the frame turns the queued jobs into the previous frame's, the ones the compositor
    // would still hold during the switch.
    bjmgr.flip();
    ASSERT_FALSE(bjmgr.old_jobs().empty());
    // A press on the box already checked: a window, and the other box checked.
    SDL_Event on_label = button(SDL_MOUSEBUTTONDOWN, 590, 550);
    // Each press in this test lands on the box that is already checked, and still switches to the
    // other mode: the two boxes act as one toggle.
    EXPECT_TRUE(o.proc_event(&on_label));
    EXPECT_TRUE(bjmgr.old_jobs().empty()) << "a job of a freed image outlived the switch";
    EXPECT_FALSE(Kt::get_video()->mode().is_fullscreen);
    EXPECT_FALSE(o.fullscreen_box.checked());
    EXPECT_TRUE(o.window_box.checked());
    EXPECT_FALSE(o.fullscreen);
    EXPECT_TRUE(Surf::ok(o.background.image));  // reloaded at the new size
    o.on_dequeue();
    // Index 4 is the full-screen byte, right after the magic.
    EXPECT_EQ(file()[4], 0);

    o.on_enqueue();
    SDL_Event on_window_box = button(SDL_MOUSEBUTTONDOWN, 370, 590);
    EXPECT_TRUE(o.proc_event(&on_window_box));
    EXPECT_TRUE(Kt::get_video()->mode().is_fullscreen);
    EXPECT_TRUE(o.fullscreen_box.checked());
    EXPECT_FALSE(o.window_box.checked());
    EXPECT_TRUE(o.fullscreen);
    o.on_dequeue();
    // Leaves full screen again, since the video mode is shared with the tests that follow.
    frame_test::set_screen(1024, 768);
}

}  // namespace
