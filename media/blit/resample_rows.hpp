// Pieces the resamplers share: their output surface, their size, and their ring of source rows.
#pragma once

#include <SDL.h>

#include <vector>

namespace blit_detail {

// A surface of the source's pixel size and masks (32-bit RGBA for a palettized source), no flags.
SDL_Surface* resampler_surface(SDL_Surface const* src, int w, int h);

// A size from a product of a source size and a factor, when it is one: false for a negative, huge or
// not finite value.
bool size_from(double v, int& size);

// Source rows in the working format, each read once while the rows asked for move down the source.
// The buffers are kept from call to call and only ever grow.
class RowRing {
public:
    explicit RowRing(unsigned slots) : slots_(slots) {}
    void start(SDL_Surface const* src);
    unsigned char const* row(int y);

private:
    unsigned slots_;
    SDL_Surface const* src_ = nullptr;
    std::vector<unsigned char> data_;
    std::vector<int> held_;
    unsigned long stride_ = 0;
};

}  // namespace blit_detail
