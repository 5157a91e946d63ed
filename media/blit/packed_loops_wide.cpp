// The packed loops on 32-byte vectors, for processors with AVX2: entered only through packed_loops(),
// after the processor was found to have it.
#define PACKED_LOOPS_WIDTH 32
#include "media/blit/packed_loops.hpp"

namespace blit_detail::wide {

// Constant: no code runs before the processor has been looked at.
constexpr PackedLoops loops = loops_of<32>();

}  // namespace blit_detail::wide
