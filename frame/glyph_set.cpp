// Bitmap fonts and the menu font.
#include "frame/glyph_set.hpp"

#include "media/assets/loader.hpp"
#include "media/assets/surf.hpp"

#include <string>

namespace {

// One slot per 7-bit code, so any char that is not negative indexes inside the table.
constexpr int glyph_count = 128;

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

GlyphSet menu_glyphs;

GlyphSet::GlyphSet() : _glyphs(glyph_count, nullptr) {}

void GlyphSet::set_glyph(char ch, Surf* s)
{
    if (ch >= 0) _glyphs[static_cast<unsigned char>(ch)] = s;
    // Goes up even when the character was ignored or the image is the same as before.
    ++_changes;
}

void GlyphSet::set_fudge(int w, int h)
{
    _fudge_w = w;
    _fudge_h = h;
    ++_changes;
}

Surf* GlyphSet::glyph(char ch) const
{
    if (ch < 0) return nullptr;
    Surf* const own = _glyphs[static_cast<unsigned char>(ch)];
    if (Surf::ok(own)) return own;
    // The other case's image is returned unchecked: for 'A' the caller gets whatever slot 'a'
    // holds, which may be null or not loaded.
    if (is_upper(ch)) return _glyphs[static_cast<unsigned char>(ch - 'A' + 'a')];
    if (is_lower(ch)) return _glyphs[static_cast<unsigned char>(ch - 'a' + 'A')];
    return own;
}

int GlyphSet::space() const
{
    // The lookup falls back to 'I' when 'i' is not loaded. An image 20 units wide with a fudge of
    // -6 gives 14.
    Surf const* const i = glyph('i');
    return i ? i->world_w() + _fudge_w : 0;
}

void schedule_menu_glyphs(Loader* l)
{
    std::string const folder = ".i/menu/glyphs/menu_";
    // Capitals get no image of their own, so glyph() draws them with these.
    for (char c = 'a'; c <= 'z'; ++c) menu_glyphs.set_glyph(c, l->schedule_surface(folder + c + ".png"));
    for (char c = '0'; c <= '9'; ++c) menu_glyphs.set_glyph(c, l->schedule_surface(folder + c + ".png"));
    struct Named {
        char ch;
        char const* name;
    };
    for (Named n : {Named{',', "comma"}, Named{'!', "exclamationmark"}, Named{'.', "period"}, Named{'-', "hyphen"},
                    Named{'?', "questionmark"}, Named{':', "colon"}, Named{'%', "percent"}})
        menu_glyphs.set_glyph(n.ch, l->schedule_surface(folder + n.name + ".png"));
    menu_glyphs.set_fudge(-6, 0);
}
