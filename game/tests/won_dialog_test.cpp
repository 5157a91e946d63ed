// The celebration: its layout rows, its stages and what each one draws, the butterflies' layers and
// flight, the sparks by effects quality, and how it is closed.
#include "game/won_dialog.hpp"

#include "frame/effect_levels.hpp"
#include "frame/tests/test_events.hpp"
#include "game/tests/screen_test_support.hpp"
#include "media/assets/loader.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using frame_test::button;
using frame_test::key_down;

// Runs the celebration dialog through its stages on a clock that the tests move by hand. shown()
// builds a new dialog, loads it and then shows it, and tick() advances it, while the tests read
// its positions, stage, butterflies and sparks or compare the blits that display() leaves behind.
// Two tests also copy the butterflies' shared random generator to predict what loading and ticking
// will draw from it.
class Celebration : public ::testing::Test {
protected:
    void SetUp() override { screen_test::load_screen_images(); }
    void TearDown() override
    {
        // The quality level outlives a test, so a lowered one must not be left to the next.
        set_effects_quality_level(1.0f);
        bjmgr.flip();
    }

    // A dialog loaded and shown as the game screen shows it.
    WonDlg& shown(bool high_score, bool new_rank, int rank = 5)
    {
        // The previous dialog is destroyed here, so a reference returned by an earlier call must
        // not be used after a new one.
        dlg = std::make_unique<WonDlg>();
        dlg->load(&loader);
        dlg->show(high_score, new_rank, rank);
        elapsed = 0;
        return *dlg;
    }
    void tick(unsigned dt)
    {
        elapsed += dt;
        // The absolute time and dt advance together, counted from 1000, so the dialog is not
        // started on a clock of zero.
        dlg->tick(1000 + elapsed, dt);
    }
    int spark_count() const
    {
        int n = 0;
        for (Kt::ParticleBase const* p = dlg->sparks.head(); p; p = p->next) ++n;
        return n;
    }
    // The pictures and buttons drawn now, by name, without the butterflies and the sparks.
    std::string pictures_drawn() const
    {
        // Keyed by image, so a blit whose picture is not listed drops out of the text. The names
        // come in drawing order, which makes the comparison cover the order as well.
        std::map<Surf const*, std::string> const names = {
            {dlg->congrats->image, "congrats"},         {dlg->new_rank_pic->image, "newrank"},
            {dlg->stars->image, "stars"},               {dlg->hall_of_fame->image, "halloffame"},
            {dlg->bconfirm.state_images[ButtonSprite::normal], "button"},
        };
        dlg->display(nullptr);
        std::string out;
        for (BlitJob const& j : frame_test::drawn()) {
            auto const found = names.find(j.sp);
            if (found != names.end()) out += (out.empty() ? "" : " ") + found->second;
        }
        return out;
    }

    std::unique_ptr<WonDlg> dlg;
    unsigned elapsed = 0;
};

TEST_F(Celebration, RowsFollowTheHighScoreAndTheNewRank)
{
    // The rows add up: a new rank moves what lies below it down by 122 (confirm 269 to 391, hall
    // 209 to 331), a high score moves the buttons by another 38 (391 to 429), and cancel stays 94
    // below confirm.
    struct Case {
        bool high_score, new_rank;
        int new_rank_y, stars_y, hall_y, confirm_y, cancel_y;
    };
    // A picture that is not shown stays where load put it.
    Case const cases[] = {
        {false, false, 209, 259, 399, 269, 363},
        {true, false, 209, 259, 209, 307, 401},
        {false, true, 209, 258, 399, 391, 485},
        {true, true, 209, 258, 331, 429, 523},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.high_score ? "high score" : "no high score") + (c.new_rank ? ", new rank" : ""));
        WonDlg& d = shown(c.high_score, c.new_rank);
        EXPECT_EQ(d.congrats->pos(), Kt::Vec2<int>(302, 146));
        EXPECT_EQ(d.new_rank_pic->pos(), Kt::Vec2<int>(197, c.new_rank_y));
        EXPECT_EQ(d.stars->pos(), Kt::Vec2<int>(345, c.stars_y));
        EXPECT_EQ(d.hall_of_fame->pos(), Kt::Vec2<int>(118, c.hall_y));
        EXPECT_EQ(d.bconfirm.pos(), Kt::Vec2<int>(312, c.confirm_y));
        EXPECT_EQ(d.bcancel.pos(), Kt::Vec2<int>(395, c.cancel_y));
        EXPECT_EQ(d.stage, 0);
        EXPECT_TRUE(d.shown);
        // The default rank of 5 gives the picture numbered 4. Without a new rank the rank passed
        // in is not used for the picture, which stays at number 0.
        EXPECT_EQ(d.stars->image->name(), c.new_rank ? ".i/game/congrats_stars4.png" : ".i/game/congrats_stars0.png");
    }
}

TEST_F(Celebration, StagesRunForTheirTimesAndShowTheirPictures)
{
    struct Case {
        bool high_score, new_rank;
        // In ms since show: 2000 for the congratulations alone, 3500 more for a new rank and 2000
        // more for a high score, so both together give 7500. Stage 1 appears only with a new rank,
        // stage 3 only with a high score.
        unsigned last_stage_at;
        std::vector<std::pair<int, std::string>> stages;  // stage, what it draws first
    };
    Case const cases[] = {
        {false, false, 2000, {{0, "congrats"}, {4, "congrats button"}}},
        {true, false, 4000, {{0, "congrats"}, {3, "congrats halloffame"}, {4, "congrats halloffame button"}}},
        {false, true, 5500, {{0, "congrats"}, {1, "congrats newrank stars"}, {4, "congrats newrank stars button"}}},
        {true, true, 7500,
         {{0, "congrats"},
          {1, "congrats newrank stars"},
          {3, "congrats newrank stars halloffame"},
          {4, "congrats newrank stars halloffame button"}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.high_score ? "high score" : "no high score") + (c.new_rank ? ", new rank" : ""));
        WonDlg& d = shown(c.high_score, c.new_rank);
        std::vector<std::pair<int, std::string>> seen = {{d.stage, pictures_drawn()}};
        unsigned reached = 0;
        // Runs past the longest case, 7500 ms, so that it would also catch a dialog that leaves
        // its last stage again.
        while (elapsed < 9000) {
            // Every expected time is a multiple of this step; a coarser one could record the last
            // stage too late.
            tick(100);
            if (d.stage != seen.back().first) seen.emplace_back(d.stage, pictures_drawn());
            // Zero can mean "not yet reached" because at least one tick has passed by now.
            if (d.stage == 4 && reached == 0) reached = elapsed;
            EXPECT_EQ(d.bconfirm.is_enabled(), d.stage == 4) << elapsed << " ms";
        }
        EXPECT_EQ(seen, c.stages);
        EXPECT_EQ(reached, c.last_stage_at);
        EXPECT_EQ(d.butterflies.size(), 30u);
    }
}

TEST_F(Celebration, ButterfliesFlyBetweenThePicturesByLayer)
{
    WonDlg& d = shown(true, true);
    while (d.stage != 4) tick(100);
    std::map<int, int> layers;
    for (auto const& b : d.butterflies) ++layers[b->layer];
    for (auto const& [layer, n] : layers) {
        EXPECT_GE(layer, 1);
        EXPECT_LE(layer, 4);
    }
    // The product is positive only if each of the three layers has a butterfly; a layer without
    // one is counted as 0. Layer 4 may stay empty.
    EXPECT_GT(layers[1] * layers[2] * layers[3], 0) << "30 draws among three layers";

    auto flying = [&d](int layer) {
        std::vector<Surf const*> out;
        for (auto const& b : d.butterflies)
            if (b->layer == layer) out.push_back(b->image);
        return out;
    };
    std::vector<Surf const*> expected = {nullptr, d.congrats->image, d.new_rank_pic->image, d.stars->image};
    // Layers run from 1 to 4, so 0 and 5 are free to mark the places of the hall of fame picture
    // and the confirm button. Layers 1 and 2 thus fly behind the hall of fame, 3 in front of it
    // but behind the button, and 4 in front of both.
    for (int layer : {1, 2, 0, 3, 5, 4}) {
        if (layer == 0) {
            expected.push_back(d.hall_of_fame->image);
        } else if (layer == 5) {
            expected.push_back(d.bconfirm.image);
        } else {
            for (Surf const* s : flying(layer)) expected.push_back(s);
        }
    }
    d.display(nullptr);
    std::vector<BlitJob> const jobs = frame_test::drawn();
    // Must stop the test on failure, since the loop below indexes jobs up to the expected size.
    ASSERT_GE(jobs.size(), expected.size());
    std::vector<Surf const*> drawn;
    for (std::size_t i = 0; i < expected.size(); ++i) drawn.push_back(jobs[i].sp);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(jobs[0].ai, 51) << "the dimming first";
    for (std::size_t i = expected.size(); i < jobs.size(); ++i)
        EXPECT_EQ(jobs[i].flags, unsigned(Kt::BLIT_SURF | Kt::BLEND_ADDITIVE)) << "then only sparks";
}

TEST_F(Celebration, SparksFollowTheEffectsQuality)
{
    // The counts fit 24 * (quality - 0.5), with nothing at or below one half: 0.75 gives 6 and 1.0
    // gives 12.
    struct Case {
        float quality;
        int per_burst;
    };
    for (Case c : {Case{0.4f, 0}, Case{0.5f, 0}, Case{0.75f, 6}, Case{1.0f, 12}}) {
        SCOPED_TRACE(c.quality);
        set_effects_quality_level(c.quality);
        WonDlg& d = shown(false, false);
        // Five ticks reach 500 ms, still without sparks; the sixth, at 600 ms, brings the first
        // burst.
        for (int i = 0; i < 5; ++i) tick(100);
        EXPECT_EQ(spark_count(), 0) << "before the congratulations fade in";
        tick(100);
        EXPECT_EQ(spark_count(), c.per_burst) << "a burst over the congratulations";
        while (d.stage != 4) tick(100);
        // By the last stage, at 2000 ms, the burst of 600 ms has died out, so only those over the
        // buttons count.
        EXPECT_EQ(spark_count(), 2 * c.per_burst) << "over each of the two buttons";
        EXPECT_EQ(d.butterflies.size(), 30u);
    }
}

TEST_F(Celebration, ClosedByKeysAfterTheGuardAndByAReleaseInTheLastStage)
{
    struct Case {
        char const* what;
        unsigned at_ms;
        SDL_Event e;
        bool closes;
        bool result;
    };
    Case const cases[] = {
        {"Space within the guard", 400, key_down(SDLK_SPACE), false, false},
        {"Space", 600, key_down(SDLK_SPACE), true, true},
        {"Return", 600, key_down(SDLK_RETURN), true, true},
        {"Escape", 600, key_down(SDLK_ESCAPE), true, false},
        {"a release in the first stage", 600, button(SDL_MOUSEBUTTONUP, 500, 300), false, false},
        {"a release before the last stage", 1900, button(SDL_MOUSEBUTTONUP, 500, 300), false, false},
        {"a release anywhere in the last stage", 2100, button(SDL_MOUSEBUTTONUP, 5, 5), true, true},
        {"a right-button release there", 2100,
         [] {
             SDL_Event e = button(SDL_MOUSEBUTTONUP, 5, 5);
             e.button.button = SDL_BUTTON_RIGHT;
             return e;
         }(),
         true, true},
    };
    // Taken by value because proc_event() gets a pointer to an event it could modify, while the
    // table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        WonDlg& d = shown(false, false);
        while (elapsed < c.at_ms) tick(100);
        EXPECT_EQ(d.proc_event(&c.e), c.closes);
        EXPECT_EQ(d.shown, !c.closes);
        // The result is compared only for a closed dialog; an event that is not handled says
        // nothing about it.
        if (c.closes) {
            EXPECT_EQ(d.result, c.result);
        }
    }
}

TEST_F(Celebration, AButterflyRisesSwayingAndStartsAgainBelow)
{
    // A copy, so that predicting the draw does not advance the generator that load() is about to
    // use.
    Kt::util::RandGen expected = WonButterFly::_rg();
    WonButterFly b;
    b.load();
    // The first draw picks one of six kinds: 0.5, for example, gives int(3.0), that is b3.
    std::string const kind = ".i/game/bf/b" + std::to_string(int(expected.next_f() * 6.0f));
    EXPECT_EQ(b.frames[0]->name(), kind + "_0.png");
    EXPECT_EQ(b.frames[1]->name(), kind + "_1.png");

    b.tick(5000, 0);
    EXPECT_EQ(b.image, b.frames[1]) << "the first tick beats the wings";
    EXPECT_EQ(b.launch_time, 5000u);
    EXPECT_GE(b.launch_x, 0);
    EXPECT_LE(b.launch_x, 1024);
    EXPECT_GE(b.launch_y, 768);
    EXPECT_LE(b.launch_y, 1536);
    // No time has passed since the launch, so neither rise nor sway shows yet.
    EXPECT_EQ(b.pos(), Kt::Vec2<int>(b.launch_x, b.launch_y));
    EXPECT_GE(b.sway_amplitude, 100.0f);
    EXPECT_LE(b.sway_amplitude, 150.0f);
    EXPECT_GE(b.sway_rate, 60.0f);
    EXPECT_LE(b.sway_rate, 210.0f);
    // y grows downwards, so a rising butterfly has a negative speed.
    EXPECT_LE(b.vertical_speed, -60.0f);
    EXPECT_GE(b.vertical_speed, -210.0f);

    // The wings change every 20 to 99 ms.
    unsigned last_change = 5000;
    Surf const* shown_frame = b.image;
    // Steps of 1 ms, so that the time between two wing beats is measured exactly.
    for (unsigned now = 5001; now <= 7000; ++now) {
        b.tick(now, 1);
        if (b.image == shown_frame) continue;
        EXPECT_GE(now - last_change, 20u);
        EXPECT_LE(now - last_change, 99u);
        last_change = now;
        shown_frame = b.image;
    }
    // The slowest speed, 60 units a second, gives 120 in the two seconds; the bound leaves 20 to
    // spare.
    EXPECT_LT(b.pos().y, b.launch_y - 100) << "two seconds rise at least 120 units";
    EXPECT_LE(std::abs(b.pos().x - b.launch_x), 150);

    // From the lowest start at the lowest speed: 25.6 s to the top, then its own height.
    b.launch_y = 1536;
    b.vertical_speed = -60.0f;
    b.sway_amplitude = 0.0f;
    b.launch_time = 10000;
    b.tick(10000 + 25600, 1);
    EXPECT_EQ(b.pos().y, 0);
    // Half a second past the top at 60 units a second is 30 units above it.
    b.tick(10000 + 26100, 1);
    EXPECT_EQ(b.pos().y, -30);
    EXPECT_EQ(b.launch_time, 10000u) << "still partly in the world";
    // Ten ms more make 1536 - 60 * 26.11 = -30.6, which is past the limit. The same tick starts
    // the new flight, so the position read below is already the new one.
    b.tick(10000 + 26110, 1);
    EXPECT_EQ(b.launch_time, 10000u + 26110u) << "wholly above it: a new flight from below";
    EXPECT_GE(b.pos().y, 768);
}

TEST_F(Celebration, ButterflyKindsContinueOneSequenceAcrossCelebrations)
{
    Kt::util::RandGen fresh(8267);
    EXPECT_EQ(WonButterFly::_rg().seed, fresh.seed);
    Kt::util::RandGen expected = WonButterFly::_rg();
    for (int i = 0; i < 2; ++i) {
        // The second round builds a new dialog but keeps the same prediction, so a generator
        // restarted for each dialog would fail here.
        WonDlg& d = shown(false, false);
        while (d.stage != 4) tick(100);
        // Each butterfly's kind, then, at their first ticks, each one's first wing beat.
        for (auto const& b : d.butterflies) {
            std::string const kind = ".i/game/bf/b" + std::to_string(int(expected.next_f() * 6.0f));
            EXPECT_EQ(b->frames[0]->name(), kind + "_0.png");
        }
        // Skips one draw per butterfly, which makes 60 for each celebration. This holds only
        // because the loop above stops at the tick that reaches stage 4: another 100 ms would
        // outlast the longest wing beat of 99 ms and use up more draws.
        for (std::size_t k = 0; k < d.butterflies.size(); ++k) expected.next_f();
    }
}

}  // namespace
