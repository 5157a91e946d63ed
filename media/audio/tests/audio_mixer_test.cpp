// Tests of sound and music on SDL's dummy audio driver, with real WAV and Ogg members of the test pack.
#include "media/audio/music.hpp"
#include "media/audio/music_ctl.hpp"
#include "media/audio/sound.hpp"
#include "media/audio/tests/probe_job.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include "engine/messages.hpp"
#include "engine/testing/scoped_failure_shutdown.hpp"
#include "media/assets/qdata.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using Log = std::vector<std::string>;

namespace {

// The mixer opens once per process as the program opens it, in the folder whose data/q.dat is the
// test pack; a mixer that cannot open fails every test rather than skipping it.
std::string open_mixer()
{
    std::filesystem::current_path(VELMORA_TEST_RUN_DIR);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) != 0) return Mix_GetError();
    return "";
}

// The level of the one channel that plays, or -1 when none does.
int playing_level()
{
    int level = -1, playing = 0;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
        if (!Mix_Playing(ch)) continue;
        ++playing;
        level = Mix_VolumeChunk(Mix_GetChunk(ch), -1);
    }
    return playing == 1 ? level : -1;
}

class Mixer : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::string const failure = open_mixer();
        ASSERT_EQ(failure, "") << "cannot open the mixer";
        // The test pack, whatever folder an earlier test of the process read a pack from.
        std::filesystem::current_path(VELMORA_TEST_RUN_DIR);
        qdata_close();
        MusicCtl::ctl()->clear();
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Snd::set_master_volume(1.0f);
        MusicCtl::ctl()->set_master_volume(1.0f);
    }
};

}  // namespace

TEST_F(Mixer, EffectsLoadInNameOrderAndPlayAtTheirLevel)
{
    Snd* missing = Snd::snd_register(".a/missing.wav", 1.0f);
    // An effect is made once a process, so an earlier test may have made it at another level.
    Snd* beep = Snd::snd_register(".a/beep.wav", 0.5f)->set_volume(0.5f);

    Snd::process_job();
    EXPECT_TRUE(Snd::ok(beep));
    EXPECT_FALSE(Snd::ok(missing));
    Snd::process_job();
    EXPECT_FALSE(Snd::has_jobs());
    EXPECT_FALSE(Snd::ok(missing)) << "a sound not in the pack stays silent";

    struct Case {
        float master;
        Snd* snd;
        int times;
        int level;  // -1: nothing plays
    };
    Case const cases[] = {
        {1.0f, beep, 1, 64}, {0.0f, beep, 1, 0}, {0.5f, beep, 3, 32},
        {1.0f, beep, 0, -1}, {1.0f, missing, 1, -1},
    };
    for (auto const& c : cases) {
        Mix_HaltChannel(-1);
        Snd::set_master_volume(c.master);
        c.snd->play_loop(c.times);
        EXPECT_EQ(playing_level(), c.level) << "master " << c.master << ", " << c.times << " times";
    }
    Mix_HaltChannel(-1);
    beep->play_once();
    EXPECT_EQ(playing_level(), 64);
}

using MixerDeathTest = Mixer;

TEST_F(MixerDeathTest, AnEffectThePackHoldsButThatCannotBeDecodedEndsTheProgram)
{
    // The mixer's audio thread runs: the dying copy is started afresh rather than forked from it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Snd* broken = Snd::snd_register(".a/broken.wav", 1.0f);
    Kt::testing::ScopedFailureShutdown shutdown;
    EXPECT_EXIT(broken->load(), ::testing::ExitedWithCode(1),
                "^velmora-sudoku: cannot decode the sound \"\\.a/broken\\.wav\" in data/q\\.dat: .*\nshut down\n$");
    // Without a device nothing can be decoded, and nothing is taken for damage.
    Mix_CloseAudio();
    broken->load();
    EXPECT_FALSE(Snd::ok(broken));
    // Its name is taken off the queue while nothing can be decoded, so no later load meets it.
    while (Snd::has_jobs()) Snd::process_job();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
}

TEST_F(MixerDeathTest, AMemberThePackHoldsDamagedEndsTheProgramAsAnEffectAndIsSaidOnceAsATrack)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    namespace fs = std::filesystem;
    // The test pack with one byte of the beep changed, in a folder of its own.
    std::string pack;
    {
        std::ifstream in(fs::path(VELMORA_TEST_RUN_DIR) / "data/q.dat", std::ios::binary);
        pack.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::unique_ptr<QDataIndex> const index(qdata_build_index());
    auto const [offset, length] = index->at("a/beep.wav");
    pack[16 + offset + length / 2] ^= 0x01;
    fs::path const dir = fs::temp_directory_path() / ("velmora-damaged-" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data/q.dat", std::ios::binary) << pack;
    fs::current_path(dir);
    qdata_close();

    Snd* beep = Snd::snd_register(".a/beep.wav", 1.0f);
    {
        Kt::testing::ScopedFailureShutdown shutdown;
        EXPECT_EXIT(beep->load(), ::testing::ExitedWithCode(1),
                    "^velmora-sudoku: cannot decode the sound \"\\.a/beep\\.wav\" in data/q\\.dat: its bytes "
                    "differ from those the game was built with\nshut down\n$");
    }

    // The same bytes as a track: the game goes on without it.
    Mus* track = Mus::mus_register(".a/beep.wav", 1.0f, 2000);
    ::testing::internal::CaptureStderr();
    MusicCtl::ctl()->play(track, 1, 0, 0);
    MusicCtl::ctl()->play(track, 1, 0, 0);
    MusicCtl::ctl()->clear();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "velmora-sudoku: cannot play the music \".a/beep.wav\" (its bytes differ from those the game was "
              "built with); the game goes on without it\n");
    EXPECT_FALSE(Mus::ok(track));

    qdata_close();
    fs::current_path(VELMORA_TEST_RUN_DIR);
    fs::remove_all(dir);
}

TEST_F(Mixer, APlayJobStartsItsTrackAndLastsItsPlannedTime)
{
    // The encoded tune lasts four seconds; its planned length is a real track's.
    Mus* tune = Mus::mus_register(".a/tune.ogg", 0.5f, 276000);
    Mus* broken = Mus::mus_register(".a/broken.wav", 1.0f, 276000);
    Mus* missing = Mus::mus_register(".a/missing.ogg", 1.0f, 276000);
    MusicCtl& ctl = *MusicCtl::ctl();
    struct Case {
        char const* what;
        std::function<void()> queue;
        bool plays;
        Mix_Fading fading;
        unsigned lasts;
    };
    Case const cases[] = {
        {"once with the default fade-in", [&] { ctl.play(tune, 1, MusicCtl::default_ms, 0); }, true, MIX_FADING_IN, 276000},
        {"zero times", [&] { ctl.play(tune, 0, 0, 0); }, true, MIX_NO_FADING, 0},
        {"twice from 1.5 s", [&] { ctl.play(tune, 2, 0, 1500); }, true, MIX_NO_FADING, 2 * 276000 - 1500},
        {"from 1.5 s with a fade", [&] { ctl.play(tune, 1, 200, 1500); }, true, MIX_FADING_IN, 276000 - 1500},
        {"endless", [&] { ctl.play_loop(tune, 500); }, true, MIX_FADING_IN, 0xFFFFFFFF},
        {"once by the track", [&] { tune->play_once(); }, true, MIX_NO_FADING, 276000},
        {"a damaged track", [&] { ctl.play(broken, 1, 0, 0); }, false, MIX_NO_FADING, 0},
        {"a missing track", [&] { ctl.play(missing, 1, 0, 0); }, false, MIX_NO_FADING, 0},
    };
    ::testing::internal::CaptureStderr();
    for (auto const& c : cases) {
        Mix_HaltMusic();
        Log log;
        c.queue();
        EXPECT_EQ(Mix_PlayingMusic() != 0, c.plays) << c.what;
        EXPECT_EQ(Mix_FadingMusic(), c.fading) << c.what;
        if (c.plays) {
            EXPECT_EQ(Mix_VolumeMusic(-1), 64) << c.what;
        }
        ctl.q_push(new ProbeJob("next", 1, log));
        if (c.lasts > 0) ctl.tick(0, c.lasts - 1);
        EXPECT_TRUE(log.empty()) << c.what;
        ctl.tick(0, 1);
        EXPECT_EQ(log, (Log{"start next"})) << c.what;
        ctl.clear();
    }
    // Each track that cannot play says so once, however often it is queued.
    ctl.play(broken, 1, 0, 0);
    ctl.clear();
    std::istringstream said(::testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(said, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("velmora-sudoku: cannot play the music \".a/broken.wav\" (", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "velmora-sudoku: cannot play the music \".a/missing.ogg\" (data/q.dat does not hold it); "
                        "the game goes on without it");
    EXPECT_TRUE(Mus::ok(tune));
    EXPECT_FALSE(Mus::ok(broken));
    EXPECT_FALSE(Mus::ok(missing));

    // The track goes on decoding from the pack's copy while it plays.
    ctl.play(tune, 1, 0, 0);
    SDL_Delay(300);
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(Mixer, MasterChangesAndFadeOutsActOnWhatPlays)
{
    Mus* menu = Mus::mus_register(".a/tune.ogg", 0.5f, 276000);
    MusicCtl& ctl = *MusicCtl::ctl();
    ctl.play(menu, -1, 0, 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    ctl.set_master_volume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64) << "the master alone, until the next start";
    ctl.set_master_volume(1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);

    Log log;
    ctl.q_push(new ProbeJob("queued", 1, log));
    ctl.q_push(new ProbeJob("queued too", 1, log));
    ctl.fade_out(MusicCtl::default_ms);
    EXPECT_EQ(log, (Log{"end queued", "end queued too"}));
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    EXPECT_TRUE(Mix_PlayingMusic());
    ctl.q_push(new ProbeJob("after", 1, log));
    ctl.tick(0, 499);
    EXPECT_EQ(log.size(), 2u) << "the fade lasts 500 ms of frame time";
    ctl.tick(499, 1);
    EXPECT_EQ(log.back(), "start after");
    ctl.clear();

    Mix_HaltMusic();
    ctl.set_master_volume(0.5f);
    ctl.play(menu, 1, 0, 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "a start applies the master and the track's volume";
}
