// One line of bitmap-font text, optionally typed into, with a blinking cursor.
#pragma once

#include "frame/sprite.hpp"
#include "media/compose/blit_job.hpp"

#include <cstddef>
#include <string>
#include <vector>

class GlyphSet;

// A sprite shown during the first on_ms of every period of on_ms + off_ms, counted in ticks.
class BlinkSprite : public Sprite {
public:
    BlinkSprite(unsigned on, unsigned off) : on_ms(on), off_ms(off) {}
    ~BlinkSprite() override;

    // Advances the phase only; effectors are not ticked.
    void tick(unsigned now, unsigned dt) override;
    void display(SDL_Surface* screen) const override;

    bool visible() const { return _visible; }

    unsigned on_ms;
    unsigned off_ms;

private:
    unsigned _elapsed = 0;
    bool _visible = false;
};

// Draws its text glyph by glyph, one blit job each, anchored at its position by the alignment;
// its own image stays null. The layout is made afresh whenever what it is made from has changed since
// the last display: the text, the position, the alignment, the scale, the fonts and their images, or the
// screen's size.
class TextSprite : public Sprite {
public:
    enum Align { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2 };

    TextSprite();
    ~TextSprite() override;

    // Effectors, then the cursor's blink phase, which runs from construction.
    void tick(unsigned now, unsigned dt) override;
    // The glyphs, then, while editable and in its visible phase, the cursor at the pen's end: after
    // the last glyph, or for right alignment at the text's left end.
    void display(SDL_Surface* screen) const override;
    // While editable, every key press but Enter on a non-empty text is consumed: Enter is the
    // owner's "done".
    bool proc_event(SDL_Event* ev) override;

    virtual bool editable() const { return _editable; }
    virtual void set_editable(bool on) { _editable = on; }
    // The font of character ch at position index.
    virtual GlyphSet const* gs_for_char(int ch, int index) const;

    std::string const& text() const { return _text; }
    // Any length: max_len limits typing only.
    void set_text(std::string const& s) { _text = s; }
    // v times the scale, rounded half away from zero.
    int scalei(int v) const;

    GlyphSet const* gs = nullptr;  // not owned; no text is drawn without one
    Align align = ALIGN_LEFT;
    // The owner gives it its image and its y; display sets its x.
    mutable BlinkSprite cursor{600, 400};
    unsigned max_len = 0xFFFFFFFFu;  // most characters typed in
    float scale = 1.0f;              // honoured by left alignment only

private:
    // The glyphs' jobs and the pen's end as last laid out, and what they were laid out from.
    struct Layout {
        std::string text;
        GlyphSet const* gs = nullptr;
        Align align = ALIGN_LEFT;
        int x = 0, y = 0;
        float scale = 0.0f;
        Kt::Vec2<float> screen_factor;
        unsigned image_changes = 0, font_changes = 0;
        std::vector<GlyphSet const*> fonts;  // of each character
        std::vector<BlitJob> jobs;
        int end = 0;
        bool made = false;
    };
    bool layout_holds() const;
    void lay_out() const;
    // What character i draws and how far it moves the pen.
    struct Step {
        Surf const* glyph;  // null: white space, or no loaded glyph
        int advance;
        int fudge_h;
    };
    Step step(std::size_t i) const;
    // Lays out left to right from pen at the scale; the pen's end.
    int lay_out_rightwards(int pen, float k) const;
    int lay_out_leftwards(int pen) const;

    bool _editable = false;
    std::string _text;
    mutable Layout _layout;
};
