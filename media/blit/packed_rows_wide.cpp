// The packed blend and fill loops on 32-byte vectors. This unit alone is built for processors with
// AVX2 and is entered only after the processor was found to have it.
//
// It holds nothing but these instantiations, so that no function shared with other units is ever
// compiled here with instructions that every processor does not have.
#include "media/blit/packed_rows.hpp"

namespace blit_detail {

template <class Blend, bool Full>
void blend_packed_wide(PackedBlit const& job)
{
    Packed<32>::blend<Blend, Full>(job);
}

template <class Blend, bool Full>
void blend_scaled_wide(PackedScale const& job)
{
    Packed<32>::blend_scaled<Blend, Full>(job);
}

template <class Fill>
void fill_packed_wide(PackedFill const& job)
{
    Packed<32>::fill<Fill>(job);
}

template void blend_packed_wide<MatteBlend, true>(PackedBlit const&);
template void blend_packed_wide<MatteBlend, false>(PackedBlit const&);
template void blend_packed_wide<AlphaBlend, true>(PackedBlit const&);
template void blend_packed_wide<AlphaBlend, false>(PackedBlit const&);
template void blend_packed_wide<AdditiveBlend, true>(PackedBlit const&);
template void blend_packed_wide<AdditiveBlend, false>(PackedBlit const&);
template void blend_packed_wide<MultiplyBlend, true>(PackedBlit const&);
template void blend_packed_wide<MultiplyBlend, false>(PackedBlit const&);
template void blend_packed_wide<DodgeBlend, true>(PackedBlit const&);
template void blend_packed_wide<DodgeBlend, false>(PackedBlit const&);

int copy_opaque_wide(PackedCopy const& job)
{
    return Packed<32>::copy_opaque(job);
}

void copy_runs_wide(PackedRunCopy const& job)
{
    Packed<32>::copy_runs(job);
}

template void blend_scaled_wide<MatteBlend, true>(PackedScale const&);
template void blend_scaled_wide<MatteBlend, false>(PackedScale const&);
template void blend_scaled_wide<AlphaBlend, true>(PackedScale const&);
template void blend_scaled_wide<AlphaBlend, false>(PackedScale const&);
template void blend_scaled_wide<AdditiveBlend, true>(PackedScale const&);
template void blend_scaled_wide<AdditiveBlend, false>(PackedScale const&);
template void blend_scaled_wide<MultiplyBlend, true>(PackedScale const&);
template void blend_scaled_wide<MultiplyBlend, false>(PackedScale const&);
template void blend_scaled_wide<DodgeBlend, true>(PackedScale const&);
template void blend_scaled_wide<DodgeBlend, false>(PackedScale const&);

template void fill_packed_wide<MatteFill>(PackedFill const&);
template void fill_packed_wide<AlphaFill>(PackedFill const&);
template void fill_packed_wide<DarkenFill>(PackedFill const&);
template void fill_packed_wide<AdditiveFill>(PackedFill const&);
template void fill_packed_wide<MultiplyFill>(PackedFill const&);
template void fill_packed_wide<DodgeFill>(PackedFill const&);

}  // namespace blit_detail
