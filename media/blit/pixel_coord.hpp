// The 16-bit coordinates and run lengths of the pixel routines, from the int arithmetic around them.
#pragma once

namespace blit_detail {

// Cut to 16 bits as a cast cuts it, from int and from the scaled blits' long source positions alike.
inline unsigned short u16(long v) { return static_cast<unsigned short>(v); }

}  // namespace blit_detail
