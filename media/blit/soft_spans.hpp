// The scanner of a picture's soft pixels, those neither opaque nor clear: where they lie in each row and
// the rectangles they join into down the rows.
#pragma once

#include <cstdint>

namespace blit_detail {

// Where the soft pixels lie in one row: a few spans [x0, x1) from left to right. Each span costs a call
// of SDL's blit, which copies the pixels it need not blend just as well: a pixel within `near` of the span
// before it joins that span, and a row of more spans than there is room for becomes one span, which the
// rows around it are more likely to share.
struct SoftSpans {
    static constexpr unsigned most = 4, near = 16;
    unsigned n = 0;
    bool merged = false;
    unsigned x0[most], x1[most];

    void add(unsigned first, unsigned end)
    {
        if (n == most) {
            n = 1;
            merged = true;
        }
        if (n > 0 && (merged || first < x1[n - 1] + near)) {
            x1[n - 1] = end;
            return;
        }
        x0[n] = first;
        x1[n] = end;
        ++n;
    }
    void whole(unsigned w)
    {
        n = 1;
        x0[0] = 0;
        x1[0] = w;
    }
    bool is_whole(unsigned w) const { return n == 1 && x0[0] == 0 && x1[0] == w; }
    // The pixels of a block from `at` on whose bits, four to a pixel, are set.
    void add_bits(unsigned at, unsigned bits)
    {
        if (bits) add(at + unsigned(__builtin_ctz(bits)) / 4, at + (31 - unsigned(__builtin_clz(bits))) / 4 + 1);
    }
    // Calls plain(x0, x1) for each stretch [x0, x1) of a row of w pixels that lies outside the spans.
    template <class Plain>
    void for_each_plain(unsigned w, Plain const& plain) const
    {
        unsigned x = 0;
        for (unsigned k = 0; k <= n; ++k) {
            unsigned const end = k < n ? x0[k] : w;
            if (end > x) plain(x, end);
            if (k < n) x = x1[k];
        }
    }
};

// h rows of w 32-bit pixels whose alpha is the byte at alpha_shift. The scan hands each row's spans to
// row, and the rectangles (x, w, first row, rows) that spans alike in neighbouring rows join into to rect.
struct SoftScan {
    std::uint8_t const* src;
    int pitch;
    unsigned w, h;
    unsigned alpha_shift;
    void (*row)(void* context, unsigned y, SoftSpans const& spans);
    void (*rect)(void* context, unsigned x, unsigned w, unsigned first_row, unsigned rows);
    void* context;
};

// Whether rows spread over the picture are mostly soft pixels, so that SDL had better draw it all in one
// call than be handed it in pieces; row and rect are not called.
bool mostly_soft(SoftScan const& scan);
void scan_soft_spans(SoftScan const& scan);

}  // namespace blit_detail
