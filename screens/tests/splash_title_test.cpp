// The splash screen's logo and departure, and the title screen's loading, pulse and way on.
#include "frame/pointer.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "media/assets/surf.hpp"
#include "media/audio/sound.hpp"
#include "screens/main_menu_screen.hpp"
#include "screens/new_player_screen.hpp"
#include "screens/splash_screen.hpp"
#include "screens/tests/screens_test_support.hpp"
#include "screens/title_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using screens_test::click;

// A sound that waits to be loaded: a name no test has registered yet.
void queue_new_sound()
{
    static int n = 0;
    Snd::snd_register(".a/title_test" + std::to_string(n++) + ".wav", 1.0f);
}
using screens_test::settle;

class Splash : public screens_test::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        s.load(&loader);
        // Start-up loads the logo at once; leaving the splash frees it.
        s.logo.load();
    }
    SplashScreen s;
};

TEST_F(Splash, TheLogoFadesInStandsAndFadesOutOnBlack)
{
    struct Case {
        unsigned ms;
        int alpha;
    };
    for (Case c : std::vector<Case>{
             {0, 0}, {500, 127}, {999, 254}, {1000, 255}, {1999, 255}, {2000, 255}, {2500, 127}, {2999, 0}}) {
        SplashScreen fresh;
        fresh.load(&loader);
        fresh.tick(0, c.ms);
        fresh.display(nullptr);
        std::vector<BlitJob> const jobs = frame_test::drawn();
        ASSERT_EQ(jobs.size(), 2u) << c.ms;
        EXPECT_EQ(jobs[0], BlitJob(Kt::BLIT_RECT, Kt::BLEND_ALPHA, nullptr, Kt::Rect<int>(0, 0, 1024, 768),
                                   Kt::Color::black, 255));
        EXPECT_EQ(jobs[1].sp, fresh.logo.image);
        EXPECT_EQ(jobs[1].flags, unsigned(Kt::BLIT_SURF | Kt::BLEND_ALPHA));
        EXPECT_EQ(jobs[1].r.x, 312);
        EXPECT_EQ(jobs[1].r.y, 184);
        EXPECT_EQ(int(jobs[1].ai), c.alpha) << c.ms << " ms";
    }
}

TEST_F(Splash, TakesNoInputAndLeavesForTheTitleAfterThreeSeconds)
{
    EXPECT_TRUE(Surf::ok(s.logo.image));
    tde_stack.push_front(&s);
    SDL_Event escape = frame_test::key_down(SDLK_ESCAPE), quit = frame_test::of_type(SDL_QUIT),
              press = frame_test::button(SDL_MOUSEBUTTONDOWN, 400, 300);
    for (SDL_Event* e : {&escape, &quit, &press}) EXPECT_FALSE(s.proc_event(e));

    s.tick(0, 2999);
    EXPECT_EQ(tde_stack.front(), &s);
    s.tick(0, 1);
    EXPECT_FALSE(Surf::ok(s.logo.image));
    // Only the black remains.
    s.display(nullptr);
    EXPECT_EQ(frame_test::drawn().size(), 1u);
    // The stack was emptied first, so the title fades in from black.
    EXPECT_NE(dynamic_cast<FadeFromBlackOverlay*>(tde_stack.front()), nullptr);
    EXPECT_EQ(settle(), &titlescreen);
    EXPECT_EQ(tde_stack.size(), 1u);
}

class Title : public screens_test::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        screens_test::load_scheduled();
        while (Snd::has_jobs()) Snd::process_job();
        _pointer.hide();
        t.load(&loader);
    }
    void TearDown() override
    {
        _pointer.hide();
        t.bg.load();
        ScreensTest::TearDown();
    }
    // Loads everything, as the frames of a run would.
    void load_all()
    {
        while (loader.has_jobs() || Snd::has_jobs()) t.tick(SDL_GetTicks(), 10);
    }

    TitleScreen t;
};

TEST_F(Title, LoadsTheImagesInNameOrderThenTheSoundsThenShowsThePointer)
{
    EXPECT_TRUE(Surf::ok(t.bg.image));
    EXPECT_TRUE(Surf::ok(t.loading.image));
    Surf* const begin = t.bbegin.state_images[ButtonSprite::normal];
    screens_test::write_image_file(".i/test/z1.png");
    screens_test::write_image_file(".i/test/z2.png");
    Surf* const later[] = {loader.schedule_surface(".i/test/z2.png"), loader.schedule_surface(".i/test/z1.png")};
    // Not loaded yet, also when an earlier test of this process loaded them.
    for (Surf* s : {begin, later[0], later[1]}) s->unload();
    queue_new_sound();

    // A frame whose budget is already spent still loads one image: the smallest name.
    t.tick(SDL_GetTicks() - 50, 10);
    EXPECT_TRUE(Surf::ok(begin));
    EXPECT_FALSE(Surf::ok(later[0]));
    EXPECT_FALSE(Surf::ok(later[1]));
    t.display(nullptr);
    std::vector<BlitJob> jobs = frame_test::drawn();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[1].sp, t.loading.image);

    // Small images all fit into one fresh frame, unless the machine held the frame up for its whole
    // budget; the sounds come in the frames after.
    unsigned const fresh = SDL_GetTicks();
    t.tick(fresh, 10);
    EXPECT_TRUE((Surf::ok(later[0]) && Surf::ok(later[1])) || SDL_GetTicks() - fresh >= TitleScreen::load_budget_ms);
    while (loader.has_jobs()) t.tick(SDL_GetTicks(), 10);
    EXPECT_TRUE(Surf::ok(later[0]) && Surf::ok(later[1]));
    EXPECT_TRUE(Snd::has_jobs());
    t.display(nullptr);
    EXPECT_EQ(frame_test::drawn().at(1).sp, t.loading.image);
    t.tick(SDL_GetTicks(), 10);
    EXPECT_FALSE(Snd::has_jobs());
    EXPECT_FALSE(_pointer.is_shown());

    // Ready: the pointer appears and the pulse clock starts.
    t.tick(SDL_GetTicks(), 10);
    EXPECT_TRUE(_pointer.is_shown());
    EXPECT_EQ(t.pulse_ms(), 10u);
    t.display(nullptr);
    jobs = frame_test::drawn();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[1], BlitJob(Kt::BLIT_SURF, Kt::BLEND_ALPHA, begin, Kt::Vec2<int>(313, 651), Kt::Color(0u),
                               TitleScreen::pulse_alpha(10)));
}

TEST_F(Title, TheClickToBeginPictureBreathesEveryFourSeconds)
{
    struct Case {
        unsigned ms;
        int alpha;
    };
    for (Case c : std::vector<Case>{{0, 64}, {1000, 159}, {2000, 255}, {3000, 159}, {4000, 64}, {6000, 255}})
        EXPECT_EQ(int(TitleScreen::pulse_alpha(c.ms)), c.alpha) << c.ms << " ms";
}

TEST_F(Title, InputIsSwallowedUntilTheImagesAreLoaded)
{
    screens_test::name_player(0, "sam");
    tde_stack.push_front(&t);
    SDL_Event key_up = frame_test::of_type(SDL_KEYUP);
    EXPECT_TRUE(t.proc_event(&key_up));
    click(t, 320, 660);
    EXPECT_EQ(tde_stack.front(), &t);
    EXPECT_FALSE(t.on_click(&t.bbegin));
}

TEST_F(Title, AReleaseLeavesOnceForTheMenuOrOnAFirstRunForTheNewPlayer)
{
    struct Case {
        char const* what;
        bool first_run;
        bool on_button;  // a click on the button rather than a key
        TDE* next;
    };
    for (Case c : std::vector<Case>{{"key", false, false, &mainmenu},
                                    {"click on the button", false, true, &mainmenu},
                                    {"first run", true, false, &newplayerscreen}}) {
        for (Player& p : Player::plist()) p = Player();
        if (!c.first_run) screens_test::name_player(0, "sam");
        mainmenu.welcome.set_text("before");
        load_all();
        tde_stack.clear();
        tde_stack.push_front(&t);

        if (c.on_button) {
            click(t, 320, 660);
        } else {
            // A press does nothing; its release leaves.
            SDL_Event down = frame_test::key_down(SDLK_a), up = frame_test::of_type(SDL_KEYUP);
            EXPECT_TRUE(t.proc_event(&down));
            EXPECT_EQ(tde_stack.front(), &t) << c.what;
            EXPECT_TRUE(t.proc_event(&up));
        }
        EXPECT_EQ(settle(), c.next) << c.what;
        EXPECT_EQ(tde_stack.size(), 1u) << c.what;
        EXPECT_EQ(mainmenu.welcome.text(),
                  c.first_run ? "before" : "Welcome, sam! If this is not you, click here.")
            << c.what;
        EXPECT_FALSE(Surf::ok(t.bg.image)) << c.what;
        t.bg.load();
    }
}

TEST_F(Title, SoundsStillQueuedAreLoadedBeforeTheTitleLeaves)
{
    screens_test::name_player(0, "sam");
    while (loader.has_jobs()) t.tick(SDL_GetTicks(), 10);
    queue_new_sound();
    tde_stack.push_front(&t);
    SDL_Event up = frame_test::button(SDL_MOUSEBUTTONUP, 5, 5);
    t.proc_event(&up);
    EXPECT_EQ(settle(), &mainmenu);
    EXPECT_FALSE(Snd::has_jobs());
    EXPECT_TRUE(_pointer.is_shown());
}

}  // namespace
