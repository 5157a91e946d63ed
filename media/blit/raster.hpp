// The raster library in one include: pixel access, blend blits and fills, scaled blits and resizing.
//
// For the compositor: image jobs of the image's own size go to the unscaled _ai blit of their blend
// (blend_blit.hpp), but for full-intensity alpha jobs, which go to _xSDL_blit_alpha_runs with the
// picture's runs (alpha_runs.hpp); other sizes go to the scaled _ai blit (scaled_blit.hpp),
// intensity-map jobs to _xSDL_blit_scale_additive_blend_im_ai, and fills other than matte to the
// _xSDL_fillrect_ functions; all of them draw inside the destination's clip rectangle. For the loader:
// _xSDL_resize_by_fxy (resize.hpp).
#pragma once

#include "media/blit/blend_blit.hpp"
#include "media/blit/pixel_access.hpp"
#include "media/blit/resize.hpp"
#include "media/blit/scaled_blit.hpp"
#include "media/blit/scanline_pool.hpp"
#include "media/blit/surface_create.hpp"
