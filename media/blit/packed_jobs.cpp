// The choice of the packed loops' vector width, and the entry points of the span scanner.
#include "media/blit/packed_jobs.hpp"

#include "media/blit/soft_spans.hpp"

#include <cstdlib>
#include <cstring>

namespace blit_detail {

namespace {

PackedLoops const& choose_loops()
{
#ifdef VELMORA_WIDE_VECTORS
    // As pixman's PIXMAN_DISABLE does for its fast paths: a way to run the narrow loops on any processor,
    // for the tests of both widths and for comparing them.
    char const* const off = std::getenv("VELMORA_NO_WIDE_VECTORS");
    bool const switched_off = off && *off && std::strcmp(off, "0") != 0;
    if (!switched_off && __builtin_cpu_supports("avx2")) return wide::loops;
#endif
    return narrow::loops;
}

}  // namespace

PackedLoops const& packed_loops()
{
    static PackedLoops const& chosen = choose_loops();
    return chosen;
}

bool mostly_soft(SoftScan const& scan) { return packed_loops().mostly_soft(scan); }

void scan_soft_spans(SoftScan const& scan) { packed_loops().scan_soft(scan); }

}  // namespace blit_detail
