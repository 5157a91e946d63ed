// The effects quality and the tests that turn it into switches for optional decoration.
#pragma once

// The one copy of the effects quality, 0.0 to 1.0; 1.0 until the options set it.
float effects_quality();
// Values outside 0.0-1.0 are clamped into it.
void set_effects_quality_level(float q);

bool _screen_fade_enabled();   // screen switches fade through black
bool _button_glow_enabled();   // buttons glow under the pointer
bool _message_fade_enabled();  // messages fade in and out
bool _particles_enabled();     // sparks are emitted
// How many sparks, as a share of the most: 0.0 at quality 0.5 up to 1.0 at quality 1.0.
float _particles_weight();
