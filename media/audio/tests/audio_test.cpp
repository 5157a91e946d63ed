// Tests of sound and music without a sound device: levels, registries, pending sets, the job queue.
#include "media/audio/levels.hpp"
#include "media/audio/music.hpp"
#include "media/audio/music_ctl.hpp"
#include "media/audio/sound.hpp"
#include "media/audio/tests/probe_job.hpp"

#include <gtest/gtest.h>

#include <cmath>

using Log = std::vector<std::string>;

TEST(AudioLevels, MasterSettingsTruncateAndClamp)
{
    struct Case {
        float setting;
        int level;
    };
    // Truncation shows at 0.999, where 127.87 becomes 127, and at 0.004, where 0.51 becomes 0.
    // 1e30 and NaN have no int value, so they must be dealt with before any conversion, which
    // would otherwise be undefined.
    Case const cases[] = {{0.5f, 64}, {1.0f, 128}, {1.5f, 128}, {-0.2f, 0}, {0.999f, 127},
                          {0.0f, 0},  {0.004f, 0}, {1e30f, 128}, {std::nanf(""), 0}};
    for (auto const& c : cases) {
        Snd::set_master_volume(c.setting);
        // Exact float comparison works here because a level divided by 128, a power of two, loses
        // no bits.
        EXPECT_EQ(Snd::master_volume() * 128.0f, float(c.level)) << "effects at " << c.setting;
        MusicCtl::ctl()->set_master_volume(c.setting);
        EXPECT_EQ(MusicCtl::ctl()->master_volume() * 128.0f, float(c.level)) << "music at " << c.setting;
    }
}

TEST(AudioLevels, APlayScalesTheMasterByItsOwnVolume)
{
    struct Case {
        int master;
        float volume;
        int level;
    };
    // The product is cut to the range 0 to 128: 128 x 2.0 stays 128 rather than 256, and a
    // negative volume gives silence.
    Case const cases[] = {{128, 0.5f, 64}, {0, 0.5f, 0},     {128, 1.0f, 128}, {64, 0.5f, 32},
                          {127, 1.0f, 127}, {100, 0.33f, 33}, {128, 2.0f, 128}, {128, -1.0f, 0}};
    for (auto const& c : cases)
        EXPECT_EQ(audio_mix_level(c.master, c.volume), c.level) << c.master << " x " << c.volume;
}

TEST(MusicQueue, RunsJobsOneAfterAnotherInFrameTime)
{
    MusicCtl& ctl = *MusicCtl::ctl();
    // The controller is shared by every test in the process, so jobs left by an earlier one must
    // go first.
    ctl.clear();
    Log log;
    // A null job takes no place in the queue; otherwise a would have to wait behind it.
    ctl.q_push(nullptr);
    ctl.q_push(new ProbeJob("a", 20, log));
    ctl.q_push(new ProbeJob("b", 10, log));
    ctl.q_push(new ProbeJob("c", 0, log));
    ctl.q_push(new ProbeJob("d", 5, log));
    EXPECT_EQ(log, (Log{"start a"})) << "a job queued behind another waits";

    // a's life goes from 20 to 5, then to 0 in the second tick, which also destroys it and starts
    // b without ticking b.
    ctl.tick(1000, 15);
    ctl.tick(1015, 5);
    EXPECT_EQ(log, (Log{"start a", "tick a", "tick a", "end a", "start b"}));
    log.clear();
    ctl.tick(1020, 30);  // more than b needs: it ends, and only the next one starts
    ctl.tick(1050, 16);  // c has no time at all: it ends without a tick
    // The 20 left over when b ends is not handed on to c or d.
    EXPECT_EQ(log, (Log{"tick b", "end b", "start c", "end c", "start d"}));
    log.clear();

    // Clearing destroys the running job with its life unspent. Probes write to log as they are
    // destroyed, so the queue must also be emptied before log goes out of scope.
    ctl.clear();
    EXPECT_EQ(log, (Log{"end d"}));
    ctl.tick(1066, 16);
    ctl.q_push(new ProbeJob("e", 5, log));
    EXPECT_EQ(log, (Log{"end d", "start e"})) << "a job pushed on an empty queue starts at once";
    ctl.clear();
}

class AudioOff : public ::testing::Test {
protected:
    void SetUp() override
    {
        Snd::set_enabled(false);
        MusicCtl::ctl()->clear();
    }
};

TEST_F(AudioOff, RegistersEachNameOnceAndDrainsThePendingSetWithoutLoading)
{
    while (Snd::has_jobs()) Snd::process_job();
    Snd* over = Snd::snd_register(".a/off-over.wav", 0.3f);
    // The first registration wins: the same object comes back and 0.9 is ignored.
    EXPECT_EQ(Snd::snd_register(".a/off-over.wav", 0.9f), over);
    EXPECT_FLOAT_EQ(over->volume(), 0.3f);
    EXPECT_FLOAT_EQ(Snd::snd_register(".a/off-loud.wav", 1.7f)->volume(), 1.0f);
    EXPECT_FLOAT_EQ(Snd::snd_register(".a/off-neg.wav", -0.5f)->volume(), 0.0f);
    EXPECT_EQ(over->set_volume(2.0f), over);
    EXPECT_FLOAT_EQ(over->volume(), 1.0f);
    Snd::snd_register(".a/off-down.wav", 1.0f);

    // Four names, each waiting once: four calls, and the set is empty.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Snd::has_jobs()) << i;
        Snd::process_job();
    }
    EXPECT_FALSE(Snd::has_jobs());
    EXPECT_FALSE(Snd::ok(over));
    EXPECT_FALSE(Snd::ok(nullptr));
    over->play_once();
    over->load();
    EXPECT_FALSE(Snd::ok(over));

    while (Mus::has_jobs()) Mus::process_job();
    Mus* menu = Mus::mus_register(".a/off-menu.ogg", 0.5f, 1000);
    Mus* again = Mus::mus_register(".a/off-menu.ogg", 2.5f, 9);
    EXPECT_EQ(again, menu);
    EXPECT_FLOAT_EQ(menu->volume(), 0.5f);
    // Volume and length both stay as first registered.
    EXPECT_EQ(menu->length(), 1000u);
    EXPECT_FLOAT_EQ(Mus::mus_register(".a/off-game.ogg", 2.5f, 9)->volume(), 2.5f) << "a track's volume is its own";
    // Two distinct names wait, so the set is empty only after the second call.
    Mus::process_job();
    EXPECT_TRUE(Mus::has_jobs());
    Mus::process_job();
    EXPECT_FALSE(Mus::has_jobs());
    EXPECT_FALSE(Mus::ok(menu));
}

TEST_F(AudioOff, PlayAndFadeJobsEndAtTheirNextTickOnePerFrame)
{
    MusicCtl& ctl = *MusicCtl::ctl();
    Mus* track = Mus::mus_register(".a/off-track.ogg", 1.0f, 276000);
    Log log;
    // Three plays are queued ahead of the probe, whatever the track's length. Each takes one tick,
    // so the probe starts in the third; if one queued nothing, the log would already be filled at
    // frame 2.
    ctl.play(track, 1, MusicCtl::default_ms, 0);
    ctl.play_loop(track, 500);
    track->play_once();
    ctl.q_push(new ProbeJob("after plays", 1, log));
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(log.empty()) << "frame " << frame;
        ctl.tick(unsigned(frame) * 16, 16);
    }
    EXPECT_EQ(log, (Log{"start after plays"}));
    EXPECT_FALSE(Mus::ok(track));

    ctl.fade_out(MusicCtl::default_ms);
    EXPECT_EQ(log, (Log{"start after plays", "end after plays"})) << "a fade-out drops what was queued";
    ctl.q_push(new ProbeJob("after fade", 1, log));
    ctl.tick(100, 16);
    // The fade itself uses up this tick. Had the probe started when pushed, its life of 1 would
    // have ended here and the last entry would be its end.
    EXPECT_EQ(log.back(), "start after fade");
    ctl.clear();
}
