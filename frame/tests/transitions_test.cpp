// The stack of display elements, the default event answer and screen switches frame by frame.
#include "engine/sdl_events.hpp"
#include "frame/effect_levels.hpp"
#include "frame/overlays.hpp"
#include "frame/tde_manager.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "frame/tests/recorder.hpp"
#include "frame/tests/test_events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frame_test::Recorder;
using frame_test::key_down;
using frame_test::of_type;

// Plays the frame loop for the front element of the shared stack and reduces what happened to
// text: frame() tells what was drawn, take_log() what the two recorders were told. The stack, the
// job manager and the effects level outlive a test, so TearDown puts them back in order.
class Transitions : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A fade still running is run to its end, so its overlays delete themselves.
        while (dynamic_cast<FadeOverlay*>(tde_stack.front())) tde_stack.front()->tick(0, 1000);
        // Clearing only unlinks, so a and b, which are members of the fixture, get no dequeue call
        // here.
        tde_stack.clear();
        bjmgr.flip();
        set_effects_quality_level(1.0f);
    }

    // The jobs of one frame of the front element, as "A", "B" or "black <alpha>".
    std::string frame(unsigned dt)
    {
        now_ += dt;
        if (TDE* f = tde_stack.front()) f->tick(now_, dt);
        // The front is looked up again because the tick may have replaced it or, when an overlay
        // ended, deleted it.
        if (TDE* f = tde_stack.front()) f->display(nullptr);
        std::string out;
        for (BlitJob const& j : frame_test::drawn()) {
            if (!out.empty()) out += ", ";
            if (j.cl == a.colour())
                out += "A";
            else if (j.cl == b.colour())
                out += "B";
            else if (j.flags == (Kt::BLIT_RECT | Kt::BLEND_ALPHA) && j.cl == Kt::Color::black &&
                     j.r == Kt::Rect<int>(0, 0, 1024, 768))
                out += "black " + std::to_string(int(j.ai));
            else
                out += "?";
        }
        return out;
    }

    std::vector<std::string> take_log()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    // Declared before the recorders because they are built with it and write to it.
    std::vector<std::string> log;
    Recorder a{"A", log, Kt::Color::red};
    Recorder b{"B", log, Kt::Color::blue};
    unsigned now_ = 0;
};

using Log = std::vector<std::string>;

TEST_F(Transitions, StackTellsAfterLinkingAndAfterUnlinking)
{
    tde_stack.push_front(&a);
    EXPECT_EQ(take_log(), (Log{"A enqueue"}));
    EXPECT_TRUE(a.front_when_enqueued);
    tde_stack.pop_front();
    EXPECT_EQ(take_log(), (Log{"A dequeue"}));
    EXPECT_TRUE(tde_stack.empty());
    tde_stack.pop_front();  // nothing on an empty stack
    EXPECT_TRUE(take_log().empty());

    // The plain list operations tell nobody.
    tde_stack.link_front(&a);
    tde_stack.unlink_front();
    tde_stack.link_front(&b);
    tde_stack.clear();
    EXPECT_TRUE(take_log().empty());
}

TEST_F(Transitions, DefaultEventAnswer)
{
    struct Case {
        char const* what;
        SDL_Event e;
        bool consumed;
    };
    // Only the requests to leave stay unconsumed, for the caller to act on: the quit event, Escape
    // and Command+q. The plain 'q' shows that the modifier counts.
    std::vector<Case> const cases = {
        {"quit", of_type(SDL_QUIT), false},
        {"Escape", key_down(SDLK_ESCAPE), false},
        {"Command+q", key_down(SDLK_q, KMOD_LMETA), false},
        {"q", key_down(SDLK_q), true},
        {"Page Up", key_down(SDLK_PAGEUP), true},
        {"mouse motion", of_type(SDL_MOUSEMOTION), true},
        {"button press", of_type(SDL_MOUSEBUTTONDOWN), true},
    };
    TDE plain;
    for (Case c : cases) EXPECT_EQ(plain.proc_event(&c.e), c.consumed) << c.what;
}

TEST_F(Transitions, FadedSwitchFrameByFrame)
{
    tde_stack.push_front(&a);
    take_log();
    a.on_tick = [this] {
        a.on_tick = nullptr;
        tev_transition_to(&b);
    };

    struct Step {
        Log told;
        std::string drawn;
    };
    // 100 ms frames: each fade of 500 ms ends in the tick in which its time first exceeds 500 ms.
    std::vector<Step> const steps = {
        {{"A tick"}, "A, black 0"},  // the switch comes from A's tick; the frame still draws A
        {{}, "A, black 51"},
        {{}, "A, black 102"},
        {{}, "A, black 153"},
        {{}, "A, black 204"},
        {{}, "A, black 255"},
        {{"A dequeue", "B enqueue"}, "B, black 255"},
        {{}, "B, black 204"},
        {{}, "B, black 153"},
        {{}, "B, black 102"},
        {{}, "B, black 51"},
        {{}, "B, black 0"},
        {{}, "B"},
        {{"B tick"}, "B"},
    };
    // The alpha follows the time faded, 100 / 500 * 255 = 51 a frame. At 500 ms it is 255, but the
    // time has not yet exceeded 500, so A is replaced only in the seventh frame. The fade-in runs
    // down to 0 the same way. Its ending tick goes to the overlay, so B is first ticked one frame
    // later.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(frame(100), steps[i].drawn) << "frame " << i;
        EXPECT_EQ(take_log(), steps[i].told) << "frame " << i;
    }
    EXPECT_EQ(tde_stack.front(), &b);
    EXPECT_EQ(tde_stack.size(), 1u);
}

TEST_F(Transitions, OverlaysSwallowEveryEvent)
{
    tde_stack.push_front(&a);
    tev_transition_to(&b);
    take_log();
    for (SDL_Event e : {key_down(SDLK_ESCAPE), key_down(SDLK_q, KMOD_LMETA), of_type(SDL_QUIT),
                        of_type(SDL_MOUSEBUTTONDOWN)}) {
        // Even the events a plain element leaves unconsumed are taken, so a quit request is not
        // passed on during a fade.
        EXPECT_TRUE(tde_stack.front()->proc_event(&e));
    }
    EXPECT_TRUE(take_log().empty());
}

TEST_F(Transitions, WithoutFadesTheSwitchIsImmediate)
{
    set_effects_quality_level(0.09f);
    tde_stack.push_front(&a);
    take_log();
    tev_transition_to(&b);
    // Read before any frame runs, which shows that the exchange happens inside the call itself.
    EXPECT_EQ(take_log(), (Log{"A dequeue", "B enqueue"}));
    EXPECT_EQ(tde_stack.front(), &b);
    EXPECT_EQ(frame(10), "B");
}

TEST_F(Transitions, AnEmptyStackAlwaysFadesIn)
{
    set_effects_quality_level(0.0f);
    tev_transition_to(&b);
    EXPECT_EQ(take_log(), (Log{"B enqueue"}));
    // There is no screen to fade out, so B is linked at once and the fade-in starts from full
    // black, even at quality 0.
    EXPECT_EQ(frame(0), "B, black 255");
    // A frame longer than the fade ends it on the overlay's first tick.
    EXPECT_EQ(frame(501), "B");
    EXPECT_EQ(tde_stack.front(), &b);
    EXPECT_TRUE(take_log().empty());
}

TEST_F(Transitions, LongFramesEndBothFadesAtTheirFirstTick)
{
    tde_stack.push_front(&a);
    tev_transition_to(&b);
    take_log();
    // The 600 ms end the fade-out, but the 100 ms left over are not carried into the fade-in,
    // which starts at full black.
    EXPECT_EQ(frame(600), "B, black 255");
    EXPECT_EQ(take_log(), (Log{"A dequeue", "B enqueue"}));
    EXPECT_EQ(frame(600), "B");
    EXPECT_EQ(tde_stack.front(), &b);
}

TEST_F(Transitions, AQuitInEitherHalfOfAFadeLeavesItsOverlaysToShutdownTellingNoScreen)
{
    // 0: the fade to black holds the fade from black; 300: only the fade from black is left.
    for (unsigned const ran : {0u, 300u, 600u}) {
        tde_stack.push_front(&a);
        tev_transition_to(&b);
        frame(ran);
        take_log();
        // What the frame loop does on a quit, then shutdown; the sanitizer build sees any overlay left.
        tde_stack.clear();
        delete_unfinished_transitions();
        EXPECT_TRUE(take_log().empty()) << "after " << ran << " ms";
    }
}

}  // namespace
