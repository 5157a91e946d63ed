// A named image, loaded on demand and freed on request, that knows its world and screen sizes.
#include "media/assets/surf.hpp"

#include <SDL_image.h>

#include <cassert>
#include <cstdio>

#include "engine/io/file_io.hpp"
#include "engine/messages.hpp"
#include "media/assets/qdata.hpp"
#include "media/assets/screen_hacks.hpp"
#include "media/assets/zoom_cache.hpp"
#include "media/blit/alpha_runs.hpp"
#include "media/blit/resize.hpp"

namespace {

// Bilinear wherever the exact 32-to-25 resampler does not apply.
constexpr _xSDL_Resize_Type resize_type = 3;

// The image's bytes, and where they came from for a message; an image found nowhere ends the program.
SDL_RWops* open_image(std::string const& name, char const*& from)
{
    from = "in data/q.dat";
    QDataMiss miss;
    if (SDL_RWops* rw = qdata_find(name, &miss)) return rw;
    // A file of the same name is no stand-in for what the pack holds damaged.
    if (miss == QDataMiss::damaged) {
        Kt::end_with_failure("cannot decode the image \"" + name + "\" in data/q.dat: " + qdata_damaged_text);
    }
    // The name keeps its leading dot: ".i/game/grid.png" is the file grid.png in the folder .i/game.
    from = "in its own file";
    int open_error = 0;
    if (std::FILE* f = Kt::io::open_to_read(name, open_error)) {
        if (SDL_RWops* rw = SDL_RWFromFP(f, 1)) return rw;
        std::fclose(f);
    }
    Kt::end_with_failure("cannot read the image \"" + name + "\" from data/q.dat or as a file");
}

// A damaged image would be drawn as nothing: as bad as a missing one.
SDL_Surface* decode_image(std::string const& name)
{
    char const* from = nullptr;
    SDL_RWops* const rw = open_image(name, from);
    // IMG_Load_RW closes the stream, which frees the copy of the pack's bytes.
    if (SDL_Surface* decoded = IMG_Load_RW(rw, 1)) return decoded;
    Kt::end_with_failure("cannot decode the image \"" + name + "\" " + from + ": " + IMG_GetError());
}

// The surface in the display's format with an alpha channel; the one given is freed either way.
SDL_Surface* to_display_format(SDL_Surface* s)
{
    SDL_Surface* converted = SDL_DisplayFormatAlpha(s);
    if (converted != s) SDL_FreeSurface(s);
    return converted;
}

// Whether a has the format of b. The resamplers keep the format of what they are given, so a picture
// resized from the display's format is in it already, and converting it once more would only copy it.
bool same_format(SDL_Surface const* a, SDL_Surface const* b)
{
    SDL_PixelFormat const& f = *a->format;
    SDL_PixelFormat const& g = *b->format;
    return f.BitsPerPixel == g.BitsPerPixel && f.Rmask == g.Rmask && f.Gmask == g.Gmask && f.Bmask == g.Bmask &&
           f.Amask == g.Amask && (a->flags & SDL_SRCALPHA) == (b->flags & SDL_SRCALPHA);
}

}  // namespace

Surf::Surf(std::string const& name, SDL_Surface* surface) : name_(name) { keep(surface); }

Surf::~Surf() { unload(); }

void Surf::load()
{
    if (surface_) return;
    SDL_Surface* decoded = decode_image(name_);
    SDL_Surface* s = to_display_format(decoded);
    if (!s) return;
    world_w_ = s->w;
    world_h_ = s->h;
    if (!ScreenHacks::screen_is_identity()) {
        Kt::Vec2<float> const f = ScreenHacks::world_to_screen_factor();
        SDL_Surface* resized = _xSDL_resize_by_fxy(s, double(f.x), double(f.y), resize_type);
        if (resized != s) {
            bool const display_format = resized && same_format(resized, s);
            SDL_FreeSurface(s);
            s = resized && !display_format ? to_display_format(resized) : resized;
        }
    }
    keep(s);
}

void Surf::unload()
{
    if (!surface_) return;
    _zcache.clear(surface_);
    SDL_FreeSurface(surface_);
    keep(nullptr);
}

void Surf::keep(SDL_Surface* s)
{
    surface_ = s;
    screen_w_ = s ? s->w : 0;
    screen_h_ = s ? s->h : 0;
    runs_.reset();
    ++changes_;
}

AlphaRuns const& Surf::alpha_runs() const
{
    assert(surface_);
    if (!runs_) runs_ = std::make_unique<AlphaRuns>(surface_);
    return *runs_;
}
