// The effects quality and the effect-level tests.
#include "frame/effect_levels.hpp"

#include "engine/clamp01.hpp"

namespace {

float _effects_quality = 1.0f;

}  // namespace

float effects_quality() { return _effects_quality; }

void set_effects_quality_level(float q) { _effects_quality = Kt::clamp01(q); }

// As the quality falls, sparks stop first, below 0.5, then message fades, then the glow, and
// screen fades last.
bool _screen_fade_enabled() { return _effects_quality >= 0.1f; }
bool _button_glow_enabled() { return _effects_quality >= 0.15f; }
bool _message_fade_enabled() { return _effects_quality >= 0.4f; }
bool _particles_enabled() { return _effects_quality >= 0.5f; }

// 0.75 gives 0.5. Below 0.5 the product is negative and clamps to 0.
float _particles_weight() { return Kt::clamp01((_effects_quality - 0.5f) * 2.0f); }
