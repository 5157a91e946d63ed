// One deferred drawing operation on the screen: what the compositor compares and replays.
#include "media/compose/blit_job.hpp"

#include "media/assets/surf.hpp"
#include "media/blit/blend_blit.hpp"
#include "media/blit/scaled_blit.hpp"
#include "media/compose/sdl_rect.hpp"

namespace {

using ImageBlit = int (*)(SDL_Surface*, SDL_Rect const*, SDL_Surface*, SDL_Rect const*, unsigned char);

struct ImageBlits {
    ImageBlit same_size;
    ImageBlit scaled;
};

// The image routines of a blend; null for a value that is not exactly one blend bit.
ImageBlits image_blits(std::uint32_t blend)
{
    switch (blend) {
    case Kt::BLEND_MATTE: return {_xSDL_blit_matte_ai, _xSDL_blit_scale_matte_ai};
    case Kt::BLEND_ALPHA: return {_xSDL_blit_ai, _xSDL_blit_scale_ai};
    case Kt::BLEND_ADDITIVE: return {_xSDL_blit_additive_blend_ai, _xSDL_blit_scale_additive_blend_ai};
    case Kt::BLEND_MULTIPLY: return {_xSDL_blit_multiply_blend_ai, _xSDL_blit_scale_multiply_blend_ai};
    case Kt::BLEND_DODGE: return {_xSDL_blit_dodge_blend_ai, _xSDL_blit_scale_dodge_blend_ai};
    default: return {nullptr, nullptr};
    }
}

void fill(SDL_Surface* screen, SDL_Rect* dst, std::uint32_t blend, Kt::Color cl, unsigned char ai)
{
    switch (blend) {
    case Kt::BLEND_MATTE:
        // The alpha intensity only becomes the mapped colour's alpha: a matte fill with 0 still fills.
        SDL_FillRect(screen, dst, SDL_MapRGBA(screen->format, Uint8(cl.r()), Uint8(cl.g()), Uint8(cl.b()), ai));
        break;
    case Kt::BLEND_ALPHA: _xSDL_fillrect_alpha(screen, dst, (cl.rgba() & 0xFFFFFF00u) | ai); break;
    // These three take the colour as it is; the alpha intensity plays no part.
    case Kt::BLEND_ADDITIVE: _xSDL_fillrect_additive_blend(screen, dst, cl.rgba()); break;
    case Kt::BLEND_MULTIPLY: _xSDL_fillrect_multiply_blend(screen, dst, cl.rgba()); break;
    case Kt::BLEND_DODGE: _xSDL_fillrect_dodge_blend(screen, dst, cl.rgba()); break;
    default: break;
    }
}

}  // namespace

BlitJob::BlitJob(Kt::BlitOp op, Kt::BlendMode blend, Surf const* sp, Kt::Rect<int> const& r, Kt::Color cl,
                 unsigned char ai)
    : flags(op | blend), sp(sp), r(r), cl(cl), ai(ai)
{
    if (sp && r.w == 0 && r.h == 0) {
        this->r.w = sp->screen_w();
        this->r.h = sp->screen_h();
    }
}

BlitJob::BlitJob(Kt::BlitOp op, Kt::BlendMode blend, Surf const* sp, Kt::Vec2<int> const& pos, Kt::Color cl,
                 unsigned char ai)
    : flags(op | blend), sp(sp), r(pos.x, pos.y, sp ? sp->screen_w() : 0, sp ? sp->screen_h() : 0), cl(cl), ai(ai)
{
}

void BlitJob::execute(SDL_Surface* screen) const
{
    std::uint32_t const op = flags & op_mask;
    std::uint32_t const blend = flags & blend_mask;
    SDL_Rect dst = to_sdl(r);
    switch (op) {
    case Kt::BLIT_SURF: {
        if (!Surf::ok(sp)) return;
        ImageBlits const blits = image_blits(blend);
        if (!blits.same_size) return;
        bool const same_size = r.w == sp->screen_w() && r.h == sp->screen_h();
        // A loaded picture's pixels never change: the runs found once spare each blit a look at every alpha.
        if (same_size && blend == Kt::BLEND_ALPHA && ai == 255)
            _xSDL_blit_alpha_runs(sp->surface(), sp->alpha_runs(), nullptr, screen, &dst);
        else
            (same_size ? blits.same_size : blits.scaled)(sp->surface(), nullptr, screen, &dst, ai);
        break;
    }
    case Kt::BLIT_IM:
        // The intensity map has one way of drawing, whatever the blend bits say.
        if (Surf::ok(sp)) _xSDL_blit_scale_additive_blend_im_ai(sp->surface(), nullptr, screen, &dst, cl.rgba(), ai);
        break;
    case Kt::BLIT_RECT: fill(screen, &dst, blend, cl, ai); break;
    default: break;
    }
}

bool operator==(BlitJob const& a, BlitJob const& b)
{
    return a.flags == b.flags && a.sp == b.sp && a.cl == b.cl && a.ai == b.ai && a.r == b.r;
}

bool operator!=(BlitJob const& a, BlitJob const& b) { return !(a == b); }

bool operator==(std::vector<BlitJob*> const& a, std::vector<BlitJob*> const& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (*a[i] != *b[i]) return false;
    return true;
}

std::ostream& operator<<(std::ostream& out, BlitJob const& job)
{
    return out << "{flags=" << job.flags << " sp=" << static_cast<void const*>(job.sp) << " ai=" << char(job.ai)
               << " cl=" << job.cl.rgba() << " r=(" << job.r.x << "," << job.r.y << "," << job.r.w << ","
               << job.r.h << ")}";
}
