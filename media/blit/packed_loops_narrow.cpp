// The packed loops on 16-byte vectors, which every x86-64 processor runs.
#define PACKED_LOOPS_WIDTH 16
#include "media/blit/packed_loops.hpp"

namespace blit_detail::narrow {

// Constant: no code runs before the processor has been looked at.
constexpr PackedLoops loops = loops_of<16>();

}  // namespace blit_detail::narrow
