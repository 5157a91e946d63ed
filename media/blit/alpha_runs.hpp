// Where a picture's opaque, clear and soft pixels lie, found once for a picture whose pixels no longer
// change, so that its full-intensity alpha blits need not look at them again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "media/blit/packed_jobs.hpp"

// For a picture of 32-bit pixels with an alpha byte: the runs of each row where SDL's blit copies opaque
// pixels and skips clear ones, and the rectangles of the soft pixels, which SDL blends. Other pictures,
// and those mostly of soft pixels, are SDL's alone.
class AlphaRuns {
public:
    explicit AlphaRuns(SDL_Surface const* picture);

    int w() const { return w_; }
    int h() const { return h_; }
    // The whole picture is better drawn by SDL in one call.
    bool sdl_alone() const { return sdl_alone_; }
    // Row y's runs are runs()[row_runs()[y]] up to runs()[row_runs()[y + 1]], from left to right.
    std::uint32_t const* row_runs() const { return row_runs_.data(); }
    blit_detail::PixelRun const* runs() const { return runs_.data(); }
    // Rectangles of the picture holding every soft pixel, apart from one another and from the runs.
    std::vector<SDL_Rect> const& soft() const { return soft_; }

private:
    void add_runs(std::uint32_t const* row, unsigned x0, unsigned x1, unsigned alpha_shift);

    int w_, h_;
    bool sdl_alone_ = true;
    std::vector<std::uint32_t> row_runs_;
    std::vector<blit_detail::PixelRun> runs_;
    std::vector<SDL_Rect> soft_;
};
