// Bitmap fonts: one image per character, and the program's menu font.
#pragma once

#include <vector>

class Loader;
class Surf;

// The images belong to the loader, which loads and frees them.
class GlyphSet {
public:
    GlyphSet();

    // Characters 128-255 have no glyph and are ignored.
    void set_glyph(char ch, Surf* s);
    void set_fudge(int w, int h);
    // The image of ch; a letter whose own image is not loaded takes that of its other case.
    Surf* glyph(char ch) const;
    // The advance of a white-space character: that of 'i' with the fudge, or 0 without an 'i'.
    int space() const;
    int fudge_w() const { return _fudge_w; }
    int fudge_h() const { return _fudge_h; }

    // Counts the glyphs and fudges set, of every set: a layout made from fonts holds while it stays.
    static unsigned changes() { return _changes; }

private:
    static inline unsigned _changes = 0;

    int _fudge_w = 0;   // extra advance after every glyph
    int _fudge_h = 0;   // added to every glyph's y
    std::vector<Surf*> _glyphs;
};

// The font of every text of the program.
extern GlyphSet menu_glyphs;

// Schedules the images of the menu font's 43 characters (lower-case letters, digits and seven
// punctuation marks) on l and sets its fudge, so that glyphs overlap by 6 units.
void schedule_menu_glyphs(Loader* l);
