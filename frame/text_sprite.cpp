// Bitmap-font text and its blinking cursor.
#include "frame/text_sprite.hpp"

#include "engine/sdl_events.hpp"
#include "frame/glyph_set.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/assets/surf.hpp"
#include "media/compose/blit_job_manager.hpp"

#include <cmath>

namespace {

// Draws one line of bitmap-font text, takes typing into it and blinks its cursor. Each display
// checks whether the blit jobs kept in _layout still match the current state, lays the text out
// again only if they don't, then inserts the jobs and moves the cursor to the pen's end. The
// layout passes get glyphs and advances from step, which reads the fonts stored in _layout, so
// lay_out fills those first. Typing changes only _text; the next display notices.
Kt::Color const plain(0x000000FFu);

// White space of the POSIX locale; bytes 128-255 are not.
bool is_white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A letter, digit or punctuation character of the POSIX locale.
bool is_typeable(char c) { return c > ' ' && c < 127; }

int round_scaled(int v, float k) { return int(std::lround(float(v) * k)); }

}  // namespace

BlinkSprite::~BlinkSprite() = default;

void BlinkSprite::tick(unsigned, unsigned dt)
{
    _elapsed += dt;
    unsigned const period = on_ms + off_ms;
    // With 600 on and 400 off, an elapsed 1300 leaves 300 and shows the sprite, 1700 leaves 700
    // and hides it. Testing the period first avoids a division by zero.
    _visible = period && _elapsed % period < on_ms;
}

void BlinkSprite::display(SDL_Surface* screen) const
{
    if (_visible) Sprite::display(screen);
}

TextSprite::TextSprite() = default;

TextSprite::~TextSprite() = default;

void TextSprite::tick(unsigned now, unsigned dt)
{
    Sprite::tick(now, dt);
    cursor.tick(now, dt);
}

GlyphSet const* TextSprite::gs_for_char(int, int) const { return gs; }

int TextSprite::scalei(int v) const { return round_scaled(v, scale); }

bool TextSprite::layout_holds() const
{
    Layout const& l = _layout;
    if (!l.made || l.gs != gs || l.align != align || l.x != x || l.y != y || l.scale != scale ||
        l.image_changes != Surf::changes() || l.font_changes != GlyphSet::changes() || l.text != _text ||
        l.screen_factor != ScreenHacks::world_to_screen_factor())
        return false;
    // The texts compared equal above, so l.fonts has an entry for every index. An override of
    // gs_for_char may change its answer while all the fields stay the same, hence the new query
    // for each character.
    for (std::size_t i = 0; i < _text.size(); ++i)
        if (gs_for_char(static_cast<unsigned char>(_text[i]), int(i)) != l.fonts[i]) return false;
    return true;
}

void TextSprite::lay_out() const
{
    Layout& l = _layout;
    l.text = _text;
    l.gs = gs;
    l.align = align;
    l.x = x;
    l.y = y;
    l.scale = scale;
    l.screen_factor = ScreenHacks::world_to_screen_factor();
    l.image_changes = Surf::changes();
    l.font_changes = GlyphSet::changes();
    l.fonts.clear();
    for (std::size_t i = 0; i < _text.size(); ++i) l.fonts.push_back(gs_for_char(static_cast<unsigned char>(_text[i]), int(i)));
    l.jobs.clear();
    if (align == ALIGN_LEFT) {
        l.end = lay_out_rightwards(x, scale);
    } else if (align == ALIGN_RIGHT) {
        l.end = lay_out_leftwards(x);
    } else {
        // The width is unscaled, as is the pass that follows. Halving drops the fraction: a width
        // of 15 at x = 100 runs from 93 to 108.
        int width = 0;
        for (std::size_t i = 0; i < _text.size(); ++i) width += step(i).advance;
        l.end = lay_out_rightwards(x - width / 2, 1.0f);
    }
    l.made = true;
}

TextSprite::Step TextSprite::step(std::size_t i) const
{
    char const ch = _text[i];
    GlyphSet const* const g = _layout.fonts[i];
    // A character without a font or a loaded glyph takes no room at all; white space moves the pen
    // but draws nothing.
    if (!g) return {nullptr, 0, 0};
    if (is_white(ch)) return {nullptr, g->space(), 0};
    Surf const* const s = g->glyph(ch);
    if (!Surf::ok(s)) return {nullptr, 0, 0};
    return {s, s->world_w() + g->fudge_w(), g->fudge_h()};
}

int TextSprite::lay_out_rightwards(int pen, float k) const
{
    bool const own_size = std::fabs(k - 1.0f) <= 0.001f;
    for (std::size_t i = 0; i < _text.size(); ++i) {
        Step const st = step(i);
        if (st.glyph) {
            Kt::Vec2<int> const at(pen, y + round_scaled(st.fudge_h, k));
            if (own_size) {
                _layout.jobs.push_back(image_job(st.glyph, at, plain, 255));
            } else {
                Kt::Rect<int> const world(at.x, at.y, round_scaled(st.glyph->world_w(), k),
                                          round_scaled(st.glyph->world_h(), k));
                _layout.jobs.emplace_back(Kt::BLIT_SURF, Kt::BLEND_ALPHA, st.glyph, ScreenHacks::world_to_screen(world),
                                          plain, 255);
            }
        }
        // Every advance is rounded by itself, so the end may differ from the scaled total: three
        // advances of 5 at 0.5 add 3 each and reach 9, though 7.5 would round to 8.
        pen += round_scaled(st.advance, k);
    }
    return pen;
}

int TextSprite::lay_out_leftwards(int pen) const
{
    // The fudge stays at the right of every glyph, so the text ends at the anchor.
    for (std::size_t i = _text.size(); i-- > 0;) {
        Step const st = step(i);
        // The pen moves before the glyph is placed. From 100, a last advance of 12 and a first of
        // 10 put the glyphs at 88 and 78, and 78 is returned.
        pen -= st.advance;
        if (st.glyph) _layout.jobs.push_back(image_job(st.glyph, Kt::Vec2<int>(pen, y + st.fudge_h), plain, 255));
    }
    return pen;
}

void TextSprite::display(SDL_Surface* screen) const
{
    bool const known = align == ALIGN_LEFT || align == ALIGN_RIGHT || align == ALIGN_CENTER;
    if (known) {
        // An empty text or a null gs puts the cursor at the anchor itself.
        int end = x;
        if (gs && !_text.empty()) {
            if (!layout_holds()) lay_out();
            for (BlitJob const& job : _layout.jobs) bjmgr.insert(job);
            end = _layout.end;
        }
        cursor.set_pos(end, cursor.pos().y);
    }
    if (editable()) cursor.display(screen);
}

bool TextSprite::proc_event(SDL_Event* ev)
{
    if (!editable() || !Kt::is_key_down_event(ev)) return false;
    SDLKey const k = ev->key.keysym.sym;
    char const ch = Kt::sdl_key_to_char(k);
    // A text set longer than max_len stays as it is, but can then only be shortened by typing.
    bool const room = _text.size() < max_len;
    if (is_typeable(ch)) {
        if (room) _text += ch;
    } else if (k == SDLK_BACKSPACE || k == SDLK_DELETE) {
        if (!_text.empty()) _text.pop_back();
    } else if (k == SDLK_SPACE) {
        // A text never starts with a space.
        if (!_text.empty() && room) _text += ' ';
    } else if (Kt::_is_key_enter(k)) {
        return _text.empty();
    }
    // Everything else is swallowed, refused characters included.
    return true;
}
