// Bitmap text: glyph lookup, the three alignments, scaling, the cursor, typing; the text clock.
#include "frame/clock_sprite.hpp"
#include "frame/glyph_set.hpp"
#include "frame/text_sprite.hpp"
#include "frame/tests/frame_test_support.hpp"
#include "frame/tests/test_events.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using frame_test::drawn;
using frame_test::key_down;
using frame_test::test_image;
using frame_test::unloaded_image;

// Lower-case glyphs only, overlapping by 6 like the menu font: 'a' advances 14, 'b' 18, space 8.
class Font : public ::testing::Test {
protected:
    // An advance is the image's width plus the sideways fudge: 20 - 6 = 14 for 'a' and 24 - 6 = 18
    // for 'b'. The space takes the advance of 'i', 14 - 6 = 8, so a change to that glyph also
    // changes the gaps between words.
    void SetUp() override
    {
        font.set_glyph('a', a);
        font.set_glyph('b', b);
        font.set_glyph('i', i);
        font.set_fudge(-6, 0);
    }
    void TearDown() override { bjmgr.flip(); }

    struct Glyph {
        Surf const* sp;
        Kt::Rect<int> r;
    };
    // Draws the text and returns its jobs in drawing order, which for right-aligned text runs from
    // the last letter to the first. Drawing also moves the cursor, so its position is read only
    // after this call.
    static std::vector<Glyph> glyphs_of(TextSprite const& t)
    {
        t.display(nullptr);
        std::vector<Glyph> out;
        for (BlitJob const& j : drawn()) {
            EXPECT_EQ(j.flags, Kt::BLIT_SURF | Kt::BLEND_ALPHA);
            EXPECT_EQ(j.ai, 255);
            out.push_back({j.sp, j.r});
        }
        return out;
    }

    Surf* a = test_image(20, 30);
    Surf* b = test_image(24, 30);
    Surf* i = test_image(14, 30);
    GlyphSet font;
};

TEST_F(Font, LettersFallBackToTheirOtherCase)
{
    EXPECT_EQ(font.glyph('a'), a);
    EXPECT_EQ(font.glyph('A'), a);
    EXPECT_EQ(font.glyph('z'), nullptr);
    EXPECT_EQ(font.glyph(char(0xE9)), nullptr);
    font.set_glyph(char(0xE9), a);  // ignored
    EXPECT_EQ(font.glyph(char(0xE9)), nullptr);
    EXPECT_EQ(font.space(), 8);

    // Upper case only, and a lower-case entry that is not loaded.
    GlyphSet upper;
    Surf* const never = unloaded_image(".i/test/glyph_never.png");
    upper.set_glyph('Q', b);
    upper.set_glyph('q', never);
    upper.set_glyph('1', never);
    // The unloaded 'q' gives way to the loaded 'Q'. The digit below has nothing to give way to and
    // yields its unloaded image, not null, so a caller may get a glyph that is not loaded.
    EXPECT_EQ(upper.glyph('q'), b);
    EXPECT_EQ(upper.glyph('1'), never);  // a digit has no other case
    EXPECT_EQ(upper.space(), 0);         // no 'i'
}

TEST_F(Font, LayoutOfTheThreeAlignments)
{
    GlyphSet odd;  // one glyph 7 wide, no overlap, glyphs 5 units low
    Surf* const c = test_image(7, 30);
    odd.set_glyph('c', c);
    odd.set_fudge(0, 5);

    struct Case {
        char const* what;
        GlyphSet const* gs;
        TextSprite::Align align;
        std::string text;
        std::vector<Glyph> glyphs;
        // Left and centred text leave the cursor after the last advance, right-aligned text at its
        // left end, and a text that is empty or has no font at the anchor.
        int cursor_x;
    };
    auto at = [](Surf const* s, int x, int y = 50) { return Glyph{s, Kt::Rect<int>(x, y, s->world_w(), 30)}; };
    // Traced from the anchor at 100: left puts 'a' at 100 and 'b' at 100 + 14 = 114, with the
    // cursor at 114 + 18 = 132. Right works backwards, 'b' at 100 - 18 = 82 and 'a' at 82 - 14 =
    // 68. Centre starts half the total advance to the left, 100 - 32 / 2 = 84; for the odd width 7
    // the half is rounded down, 100 - 3 = 97.
    std::vector<Case> const cases{
        {"left", &font, TextSprite::ALIGN_LEFT, "ab", {at(a, 100), at(b, 114)}, 132},
        {"upper case", &font, TextSprite::ALIGN_LEFT, "AB", {at(a, 100), at(b, 114)}, 132},
        {"leading space", &font, TextSprite::ALIGN_LEFT, " a", {at(a, 108)}, 122},
        {"two spaces kept", &font, TextSprite::ALIGN_LEFT, "a  b", {at(a, 100), at(b, 130)}, 148},
        {"tab is white space", &font, TextSprite::ALIGN_LEFT, "a\tb", {at(a, 100), at(b, 122)}, 140},
        {"missing glyph takes no room", &font, TextSprite::ALIGN_LEFT, "azb", {at(a, 100), at(b, 114)}, 132},
        {"right", &font, TextSprite::ALIGN_RIGHT, "ab", {at(b, 82), at(a, 68)}, 68},
        {"right with a space", &font, TextSprite::ALIGN_RIGHT, "a b", {at(b, 82), at(a, 60)}, 60},
        {"centre", &font, TextSprite::ALIGN_CENTER, "ab", {at(a, 84), at(b, 98)}, 116},
        {"centre of an odd width", &odd, TextSprite::ALIGN_CENTER, "c", {at(c, 97, 55)}, 104},
        {"vertical fudge", &odd, TextSprite::ALIGN_LEFT, "cc", {at(c, 100, 55), at(c, 107, 55)}, 114},
        {"empty", &font, TextSprite::ALIGN_RIGHT, "", {}, 100},
        {"no font", nullptr, TextSprite::ALIGN_LEFT, "ab", {}, 100},
        {"unknown alignment", &font, TextSprite::Align(3), "ab", {}, 7},
    };
    for (Case const& k : cases) {
        TextSprite t;
        t.gs = k.gs;
        t.align = k.align;
        t.set_text(k.text);
        t.set_pos(100, 50);
        // The 7 survives only where the layout leaves the cursor alone, as with the unknown
        // alignment. The 45 differs from the text's 50 to show that the cursor is moved sideways
        // only.
        t.cursor.set_pos(7, 45);
        std::vector<Glyph> const got = glyphs_of(t);
        ASSERT_EQ(got.size(), k.glyphs.size()) << k.what;
        for (std::size_t n = 0; n < got.size(); ++n) {
            EXPECT_EQ(got[n].sp, k.glyphs[n].sp) << k.what << ", glyph " << n;
            EXPECT_EQ(got[n].r, k.glyphs[n].r) << k.what << ", glyph " << n;
        }
        EXPECT_EQ(t.cursor.pos(), Kt::Vec2<int>(k.cursor_x, 45)) << k.what;
    }
}

TEST_F(Font, LeftAlignmentScalesDistancesAndGlyphs)
{
    TextSprite t;
    t.gs = &font;
    t.set_text("a b");
    t.set_pos(100, 50);
    t.scale = 1.5f;
    EXPECT_EQ(t.scalei(3), 5);  // 4.5, half away from zero
    std::vector<Glyph> const got = glyphs_of(t);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].r, Kt::Rect<int>(100, 50, 30, 45));
    // The advance of 'a' becomes 14 * 1.5 = 21 and the space 8 * 1.5 = 12, while the anchor at 100
    // is not scaled. The advance of 'b', 18 * 1.5 = 27, then puts the cursor at 160.
    EXPECT_EQ(got[1].r, Kt::Rect<int>(100 + 21 + 12, 50, 36, 45));
    EXPECT_EQ(t.cursor.pos().x, 100 + 21 + 12 + 27);

    // Other alignments ignore the scale.
    t.align = TextSprite::ALIGN_RIGHT;
    EXPECT_EQ(glyphs_of(t)[0].r, Kt::Rect<int>(82, 50, 24, 30));
}

TEST_F(Font, ASteadyTextIsLaidOutAgainWhenWhatItIsLaidOutFromChanges)
{
    // A font of its own for the letter b, where one is given.
    struct MixedFonts : TextSprite {
        GlyphSet const* b_font = nullptr;
        // The font is chosen character by character through this virtual call, so a change of
        // b_font alters the layout although gs stays the same.
        GlyphSet const* gs_for_char(int ch, int index) const override
        {
            return ch == 'b' && b_font ? b_font : TextSprite::gs_for_char(ch, index);
        }
    };
    // One text drawn frame after frame against a new one laid out from scratch after each change.
    MixedFonts t;
    t.gs = &font;
    t.set_text("abba");
    t.set_pos(100, 50);
    GlyphSet other;
    other.set_glyph('a', b);
    struct Change {
        char const* what;
        std::function<void()> make;
    };
    // The changes add up, so their order matters. The first entry gives t its initial layout for
    // the later ones to outdate. From the fudge to the screen's size nothing on t itself is set,
    // so it has to notice the change when drawn. 'b' is pointed at image i before that image is
    // freed and loaded again, so that both steps concern a glyph in the text.
    std::vector<Change> const changes{
        {"nothing", [] {}},
        {"the text", [&] { t.set_text("ab a"); }},
        {"the position across", [&] { t.set_pos(101, 50); }},
        {"the position down", [&] { t.set_pos(101, 52); }},
        {"the alignment", [&] { t.align = TextSprite::ALIGN_CENTER; }},
        {"the font", [&] { t.gs = &other; }},
        {"back to the font", [&] { t.gs = &font; }},
        {"the font of one letter", [&] { t.b_font = &other; }},
        {"back to one font", [&] { t.b_font = nullptr; }},
        {"the font's fudge", [&] { font.set_fudge(-4, 2); }},
        {"a glyph of the font", [&] { font.set_glyph('b', i); }},
        {"a glyph freed", [&] { i->unload(); }},
        {"a glyph loaded", [&] { i->load(); }},
        {"the screen's size", [] { ScreenHacks::set_screen_view({800, 600}); }},
        {"the scale", [&] { t.align = TextSprite::ALIGN_LEFT; t.scale = 2.0f; }},
    };
    for (Change const& c : changes) {
        c.make();
        MixedFonts fresh;
        fresh.b_font = t.b_font;
        fresh.gs = t.gs;
        fresh.align = t.align;
        fresh.scale = t.scale;
        fresh.set_text(t.text());
        fresh.set_pos(t.pos());
        std::vector<Glyph> const want = glyphs_of(fresh);
        std::vector<Glyph> const got = glyphs_of(t);
        ASSERT_EQ(got.size(), want.size()) << c.what;
        for (std::size_t n = 0; n < got.size(); ++n) {
            EXPECT_EQ(got[n].sp, want[n].sp) << c.what << ", glyph " << n;
            EXPECT_EQ(got[n].r, want[n].r) << c.what << ", glyph " << n;
        }
        EXPECT_EQ(t.cursor.pos(), fresh.cursor.pos()) << c.what;
    }
    // The screen view is shared state that outlives the test, so the size set above must not stay
    // behind for later ones.
    ScreenHacks::set_screen_view({1024, 768});
}

TEST_F(Font, TheCursorBlinksWhileEditable)
{
    TextSprite t;
    t.gs = &font;
    t.set_text("a");
    t.set_pos(100, 50);
    t.cursor.image = test_image(3, 30);
    t.cursor.set_pos(0, 48);
    t.set_editable(true);

    auto cursor_drawn = [&] {
        std::vector<Glyph> const got = glyphs_of(t);
        for (Glyph const& g : got)
            if (g.sp == t.cursor.image) return g.r.x;
        return -1;
    };
    EXPECT_EQ(cursor_drawn(), -1);  // no tick yet: not in its visible phase
    struct Step {
        unsigned dt;
        int x;
    };
    // Shown for the first 600 ms of every second, counted from construction.
    for (Step s : std::vector<Step>{{0, 114}, {599, 114}, {1, -1}, {399, -1}, {1, 114}}) {
        // The steps add up to 0, 599, 600, 999 and 1000 ms, both sides of each change of phase.
        // While shown, the cursor stands at 100 + 14 = 114, after the 'a'.
        t.tick(0, s.dt);
        EXPECT_EQ(cursor_drawn(), s.x) << "after " << s.dt;
    }
    // At 1000 ms the cursor is in its visible phase, so the next two results depend only on the
    // text and on whether it is editable.
    t.set_text("");
    EXPECT_EQ(cursor_drawn(), 100);
    t.set_editable(false);
    EXPECT_EQ(cursor_drawn(), -1);
}

TEST(TextEditing, KeysOfAnEditableText)
{
    TextSprite t;
    t.set_editable(true);
    t.max_len = 3;
    struct Key {
        SDLKey sym;
        int mod;
        bool consumed;
        char const* text;
    };
    // One text takes the keys in turn, so each row starts from the text of the row before. At
    // "a5-" the limit of 3 is reached and further characters are consumed without being added,
    // until Delete, which removes the last character as Backspace does, makes room again.
    std::vector<Key> const keys{
        {SDLK_SPACE, 0, true, ""},  // never a leading space
        {SDLK_BACKSPACE, 0, true, ""},
        {SDLK_RETURN, 0, true, ""},  // swallowed while empty
        {SDLK_KP_ENTER, 0, true, ""},
        {SDLK_a, KMOD_LSHIFT, true, "a"},  // the key's character: lower case
        {SDLK_KP5, 0, true, "a5"},
        {SDLK_KP_MINUS, 0, true, "a5-"},
        {SDLK_b, 0, true, "a5-"},  // at the limit
        {SDLK_7, 0, true, "a5-"},
        {SDLK_SPACE, 0, true, "a5-"},
        {SDLK_UP, 0, true, "a5-"},
        {SDLK_RETURN, 0, false, "a5-"},  // the owner's "done"
        {SDLK_KP_ENTER, 0, false, "a5-"},
        {SDLK_DELETE, 0, true, "a5"},
        {SDLK_SPACE, 0, true, "a5 "},
        {SDLK_BACKSPACE, 0, true, "a5"},
        {SDLK_PERIOD, 0, true, "a5."},
    };
    for (Key const& k : keys) {
        SDL_Event e = key_down(k.sym, k.mod);
        EXPECT_EQ(t.proc_event(&e), k.consumed) << "key " << int(k.sym);
        EXPECT_EQ(t.text(), k.text) << "key " << int(k.sym);
    }
    SDL_Event up = frame_test::of_type(SDL_KEYUP);
    up.key.keysym.sym = SDLK_a;
    EXPECT_FALSE(t.proc_event(&up));
    SDL_Event click = frame_test::button(SDL_MOUSEBUTTONDOWN, 0, 0);
    EXPECT_FALSE(t.proc_event(&click));

    t.set_editable(false);
    SDL_Event a = key_down(SDLK_a);
    EXPECT_FALSE(t.proc_event(&a));
    EXPECT_EQ(t.text(), "a5.");
    t.set_text("longer than the limit");  // only typing is limited
    EXPECT_EQ(t.text(), "longer than the limit");
}

class Seconds : public ClockListener {
public:
    // Stores the text as it stands during the call, which shows that the clock updates its text
    // before it tells the listener.
    void clock_seconds_changed(ClockSprite* c) override { seen.push_back(c->text()); }
    std::vector<std::string> seen;
};

TEST(Clock, TextChangesWithTheWholeSecond)
{
    ClockSprite c;
    Seconds l;
    c.listener = &l;
    EXPECT_EQ(c.text(), "0:00");
    struct Case {
        unsigned ms;
        char const* text;
        bool told;
    };
    // 59999 ms still lie within second 59, so the text stays and nobody is told. 3723000 ms are 62
    // minutes and 3 seconds, and 62 modulo 60 leaves 2, hence "2:03".
    for (Case k : std::vector<Case>{{59000, "0:59", true},
                                    {59999, "0:59", false},
                                    {60000, "1:00", true},
                                    {3723000, "2:03", true},  // the minutes within the hour
                                    {3600000, "0:00", true},
                                    {3600500, "0:00", false}}) {
        std::size_t const before = l.seen.size();
        c.set_time(k.ms);
        EXPECT_EQ(c.time(), k.ms);
        EXPECT_EQ(c.text(), k.text) << k.ms;
        EXPECT_EQ(l.seen.size(), before + (k.told ? 1 : 0)) << k.ms;
    }
}

TEST(Clock, CountsUpPausesAndCountsDownToZero)
{
    ClockSprite c;
    Seconds l;
    c.listener = &l;
    c.tick(0, 999);
    EXPECT_TRUE(l.seen.empty());
    c.tick(0, 1);
    EXPECT_EQ(l.seen, std::vector<std::string>{"0:01"});

    // Paused: the time stays, the cursor's phase goes on.
    c.paused = true;
    c.tick(0, 5000);
    EXPECT_EQ(c.time(), 1000u);
    // The cursor's phase has run for 999 + 1 + 5000 = 6000 ms, the start of a visible phase; the
    // next 700 ms go past the 600 for which it is shown.
    EXPECT_TRUE(c.cursor.visible());
    c.tick(0, 700);
    EXPECT_FALSE(c.cursor.visible());

    c.paused = false;
    c.countdown = true;
    c.set_time(1500);
    // The tick is longer than the 1500 ms left, and the time stops at 0 rather than passing below
    // it.
    c.tick(0, 2000);
    EXPECT_EQ(c.time(), 0u);
    EXPECT_EQ(c.text(), "0:00");
    // At zero a tick does nothing at all, not even the cursor's phase.
    bool const phase = c.cursor.visible();
    for (unsigned dt : {300u, 300u, 300u}) c.tick(0, dt);
    EXPECT_EQ(c.time(), 0u);
    EXPECT_EQ(c.cursor.visible(), phase);
}

}  // namespace
