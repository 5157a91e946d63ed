// One deferred drawing operation on the screen: what the compositor compares and replays.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/color.hpp"
#include "engine/rect.hpp"
#include "engine/vec2.hpp"

class Surf;

namespace Kt {

// The operation of a job: the low three bits of its flags.
enum BlitOp : std::uint32_t {
    BLIT_SURF = 1,  // the job's image
    BLIT_IM = 2,    // the image's red channel, stretched over the rectangle, weights the colour added
    BLIT_RECT = 4,  // a fill of the rectangle with the colour
};

// How the pixels are combined with the screen: bits 3 to 7 of the flags, one at a time.
enum BlendMode : std::uint32_t {
    BLEND_MATTE = 8,
    BLEND_ALPHA = 16,
    BLEND_ADDITIVE = 32,
    BLEND_MULTIPLY = 64,
    BLEND_DODGE = 128,
};

}  // namespace Kt

struct BlitJob {
    static constexpr std::uint32_t op_mask = 7;
    static constexpr std::uint32_t blend_mask = 0xF8;

    BlitJob() = default;
    // A job with an image and a rectangle of 0 x 0 takes the image's screen size.
    BlitJob(Kt::BlitOp op, Kt::BlendMode blend, Surf const* sp, Kt::Rect<int> const& r, Kt::Color cl,
            unsigned char ai);
    // The image at its screen size, its top-left corner at pos; 0 x 0 without a loaded image.
    BlitJob(Kt::BlitOp op, Kt::BlendMode blend, Surf const* sp, Kt::Vec2<int> const& pos, Kt::Color cl,
            unsigned char ai);

    // Draws inside the screen's current clip rectangle. An image job without a loaded image, and an
    // operation or blend outside the known ones (or more than one blend bit), draws nothing.
    void execute(SDL_Surface* screen) const;

    std::uint32_t flags = 0;  // the operation ORed with the blend
    Surf const* sp = nullptr;  // not owned; null for fills
    Kt::Rect<int> r;           // in screen pixels
    Kt::Color cl = 0x000000FF;  // the fill colour, or the tint of an intensity-map blit
    unsigned char ai = 0;      // alpha intensity: 0 nothing, 255 full strength
};

// Field by field; the image is compared as a pointer, never by its pixels.
bool operator==(BlitJob const& a, BlitJob const& b);
bool operator!=(BlitJob const& a, BlitJob const& b);
// Lists of equal length whose jobs are equal by value at each position; a plain comparison of the
// pointers would see every new frame as changed.
bool operator==(std::vector<BlitJob*> const& a, std::vector<BlitJob*> const& b);

// For debugging: {flags=F sp=P ai=A cl=C r=(x,y,w,h)}, with ai as one raw character.
std::ostream& operator<<(std::ostream& out, BlitJob const& job);
