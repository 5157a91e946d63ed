// Where a picture's opaque, clear and soft pixels lie, found once.
#include "media/blit/alpha_runs.hpp"

#include "media/blit/soft_spans.hpp"

using namespace blit_detail;

namespace {

// Clear pixels as many as this within a run cost less to look at than a run of their own.
constexpr unsigned short_gap = 16;

}  // namespace

AlphaRuns::AlphaRuns(SDL_Surface const* picture) : w_(picture->w), h_(picture->h), row_runs_(std::size_t(h_) + 1, 0)
{
    SDL_PixelFormat const& f = *picture->format;
    if (f.BytesPerPixel != 4 || f.Amask != 0xFFu << f.Ashift || SDL_MUSTLOCK(picture) || w_ < 1 || h_ < 1) return;
    struct Found {
        AlphaRuns& runs;
        SoftScan scan;
    } found{*this, {static_cast<std::uint8_t const*>(picture->pixels), picture->pitch, unsigned(w_), unsigned(h_),
                    f.Ashift, nullptr, nullptr, nullptr}};
    found.scan.context = &found;
    found.scan.row = [](void* context, unsigned y, SoftSpans const& spans) {
        Found& in = *static_cast<Found*>(context);
        auto const* pixels = reinterpret_cast<std::uint32_t const*>(in.scan.src + std::ptrdiff_t(y) * in.scan.pitch);
        spans.for_each_plain(in.scan.w, [&](unsigned x0, unsigned x1) { in.runs.add_runs(pixels, x0, x1, in.scan.alpha_shift); });
        in.runs.row_runs_[y + 1] = std::uint32_t(in.runs.runs_.size());
    };
    found.scan.rect = [](void* context, unsigned x, unsigned w, unsigned first_row, unsigned rows) {
        static_cast<Found*>(context)->runs.soft_.push_back(SDL_Rect{Sint16(x), Sint16(first_row), Uint16(w), Uint16(rows)});
    };
    if (mostly_soft(found.scan)) return;
    sdl_alone_ = false;
    scan_soft_spans(found.scan);
}

void AlphaRuns::add_runs(std::uint32_t const* row, unsigned x0, unsigned x1, unsigned alpha_shift)
{
    // Between x0 and x1 every pixel is opaque or clear.
    auto const clear = [&](unsigned x) { return (row[x] >> alpha_shift & 0xFF) == 0; };
    unsigned x = x0;
    for (;;) {
        while (x < x1 && clear(x)) ++x;
        if (x == x1) return;
        unsigned const first = x;
        unsigned end = x;  // past the last opaque pixel
        while (x < x1) {
            if (!clear(x)) {
                end = ++x;
                continue;
            }
            unsigned gap_end = x;
            while (gap_end < x1 && clear(gap_end)) ++gap_end;
            bool const long_gap = gap_end == x1 || gap_end - x > short_gap;
            x = gap_end;
            if (long_gap) break;
        }
        runs_.push_back(PixelRun{std::uint16_t(first), std::uint16_t(end)});
    }
}
