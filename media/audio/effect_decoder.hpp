// Sound effects decoded for the mixer, but only those whose WAV header SDL 1.2 can take without harm.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

// The rates a sound effect may have. SDL 1.2 converts a rate by halving or doubling it step by step,
// each step taking a slot of a table of ten, and calls whatever lies beyond the table when a rate
// needs more steps: from any rate here to any rate a device runs at, a handful of steps do.
inline constexpr unsigned lowest_effect_rate = 8000;
inline constexpr unsigned highest_effect_rate = 192000;

// Why the stream's bytes are no WAV that the mixer may decode, or "" when they are one: PCM of one
// or two channels, 8 or 16 bits, a rate in the range above, its format chunk first and whole, and
// every chunk up to its data within the bytes (SDL allocates what a chunk header claims before it
// finds the bytes missing). The stream is left where it was.
std::string wav_header_fault(SDL_RWops* rw);

// The effect in the stream converted to the mixer's format, or null with the reason in `why`
// (nothing is decoded while the mixer is not open). The stream is closed either way.
Mix_Chunk* decode_effect(SDL_RWops* rw, std::string& why);
